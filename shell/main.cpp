// The program in a terminal: one Program on the terminal backend.
#include <cstdio>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "config/file/config_file.h"
#include "personal/dates_file.h"
#include "platform/terminal/terminal_backend.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    const std::unique_ptr<orv::Backend> backend = orv::make_terminal_backend();
    const auto program = std::make_unique<orv::Program>(*backend);
    // The user's dates file, read at start-up when it exists.
    program->dates_path = orv::personal::dates_file_path(orv::config::process_environment());

    const std::span<char*> all(argv, static_cast<std::size_t>(argc));
    std::vector<std::string_view> args;
    for (const char* arg : all.subspan(all.empty() ? 0 : 1)) args.emplace_back(arg);

    const int status = orv::run_program(*program, args);
    // A window layer that could not start ends with the same status as a
    // normal run; say why, so that the failure is not taken for success.
    const std::string& why = program->platform.windows.why();
    if (!why.empty()) std::fprintf(stderr, "orv: %s\n", why.c_str());
    return status;
}
