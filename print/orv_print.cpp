// orv-print: runs the calendar headless on a date with a key script and prints
// the screen it ends on, as text, ANSI colour, HTML or PNG. Without --format
// the screen is ANSI colour when it goes to standard output and that is a
// terminal, plain text otherwise (a pipe, or a file named by --output), so
// that `orv-print` alone shows this month in colour and `orv-print > file`
// gives text; NO_COLOR set and not empty makes it text on a terminal too.
//
// Exit status 0 when the screen was written; 2 on any error, with one line on
// standard error and nothing written.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "print/print_job.h"
#include "print/print_options.h"
#include "print/writer/output_file.h"

namespace {

constexpr int STATUS_ERROR = 2;

int fail(const std::string& message) {
    std::fprintf(stderr, "orv-print: %s\n", message.c_str());
    return STATUS_ERROR;
}

}  // namespace

int main(int argc, char** argv) {
    const std::span<char*> all(argv, static_cast<std::size_t>(argc));
    std::vector<std::string_view> args;
    for (const char* arg : all.subspan(all.empty() ? 0 : 1)) args.emplace_back(arg);

    const orv::PrintArguments parsed = orv::parse_print_arguments(args);
    if (!parsed.error.empty()) return fail(parsed.error);
    if (parsed.usage || parsed.version) {
        const std::string text = parsed.usage ? orv::print_usage() : orv::print_version();
        return orv::write_output({}, text).empty() ? 0 : STATUS_ERROR;
    }

    const orv::PrintRequest& request = parsed.request;
    const std::optional<orv::LocalDate> clock_or_date =
        request.date ? request.date : orv::local_today();
    if (!clock_or_date) return fail("today's date lies outside the years 0001..6238; give --date");
    const orv::LocalDate today = *clock_or_date;
    const char* no_color = std::getenv("NO_COLOR");
    const orv::PrintFormat format = orv::chosen_format(request, isatty(STDOUT_FILENO) != 0,
                                                       no_color != nullptr && *no_color != '\0');
    const orv::PrintedScreen printed = orv::print_screen(request, today, format);
    if (!printed.error.empty()) return fail(printed.error);

    const std::string written = orv::write_output(request.output, printed.bytes);
    if (!written.empty()) return fail(written);
    return 0;
}
