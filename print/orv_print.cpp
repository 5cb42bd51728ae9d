// orv-print: runs the calendar headless on a date with a key script and prints
// the screen it ends on, as text, ANSI colour, HTML or PNG. Without --format
// the screen is ANSI colour when it goes to standard output and that is a
// terminal that takes colour, plain text otherwise (a pipe, a file named by
// --output, TERM unset or dumb), so that `orv-print` alone shows this month in
// colour and `orv-print > file` gives text; NO_COLOR set and not empty makes
// it text on a terminal too. orv-date decides its colour the same way.
//
// Exit status 0 when the screen (or the usage text or the version) was
// written; 2 on any error, a failed write included, with one line on standard
// error and nothing written.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/file/config_file.h"
#include "personal/dates_file.h"
#include "platform/clock/clock.h"
#include "print/print_job.h"
#include "print/print_options.h"
#include "print/writer/output_file.h"

namespace {

constexpr std::string_view PROGRAM = "orv-print";

}  // namespace

int main(int argc, char** argv) {
    const std::span<char*> all(argv, static_cast<std::size_t>(argc));
    std::vector<std::string_view> args;
    for (const char* arg : all.subspan(all.empty() ? 0 : 1)) args.emplace_back(arg);

    const orv::Result<orv::PrintArguments> parsed = orv::parse_print_arguments(args);
    if (!parsed) return orv::report_error(PROGRAM, parsed.error());
    if (parsed->usage || parsed->version) {
        return orv::finish_output(PROGRAM, {},
                                  parsed->usage ? orv::print_usage() : orv::print_version());
    }

    orv::PrintRequest request = parsed->request;
    if (request.dates) {
        // A file named on the command line must be there.
        const orv::Result<std::optional<std::string>> text =
            orv::config::read_config_file(*request.dates);
        if (text && !text->has_value()) {
            return orv::report_error(PROGRAM, orv::printable(*request.dates) + ": no such file");
        }
    } else {
        request.dates = orv::personal::dates_file_path(orv::config::process_environment());
    }
    const orv::Result<orv::LocalDate> today = request.date
                                                  ? orv::Result<orv::LocalDate>(*request.date)
                                                  : orv::printable_today(orv::local_today());
    if (!today) return orv::report_error(PROGRAM, today.error());
    const orv::PrintFormat format = orv::chosen_format(request, orv::colour_wanted(request.output));
    const orv::Result<std::string> printed = orv::print_screen(request, *today, format);
    if (!printed) return orv::report_error(PROGRAM, printed.error());
    return orv::finish_output(PROGRAM, request.output, *printed);
}
