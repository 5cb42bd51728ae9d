// Any command line through the whole program: the input's bytes split into
// arguments at every NUL byte. The run must end as the switches' rules say:
// exit status 1, one exact message or the help text with nothing drawn, or a
// silent start with the settings asked for.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fuzz/switch_outcome.h"

namespace {

// Empty input is the bare program name; otherwise every NUL ends one argument
// and what follows the last NUL is one more (possibly empty).
std::vector<std::string> split_arguments(const uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    if (size == 0) return args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    args.push_back(current);
    return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<std::string> args = split_arguments(data, size);
    const orv::fuzzing::SwitchRun run = orv::fuzzing::run_switches(args);
    const std::string failure = orv::fuzzing::check_switch_run(args, run);
    if (!failure.empty()) {
        std::fprintf(stderr, "switches %s: %s\n", orv::fuzzing::describe_args(args).c_str(),
                     failure.c_str());
        std::abort();
    }
    return 0;
}
