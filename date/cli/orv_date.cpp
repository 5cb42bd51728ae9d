// orv-date: the calendar's facts on the command line. Reads the arguments and
// checks the request, then writes the output as it is made, a row at a time;
// a wrong argument or a failed write is one line on standard error and exit
// status 2 (a file named by --output is then left as it was).
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "date/cli/date_formats.h"
#include "date/cli/date_options.h"
#include "date/cli/date_report.h"
#include "platform/clock/clock.h"
#include "print/writer/output_file.h"

namespace {

constexpr std::string_view PROGRAM = "orv-date";

// The clock's date as a day of the calendar. A year beyond what a calendar
// year holds is kept beyond the supported years rather than wrapped, so that
// the report says that today falls outside them.
orv::date::Day day_of(const orv::ClockDate& today) {
    const auto year = static_cast<int>(std::clamp<int64_t>(today.year, -32767, 32767));
    return orv::date::Day{std::chrono::year{year} / static_cast<unsigned>(today.month) /
                          static_cast<unsigned>(today.day)};
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orv::date;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const orv::Result<DateArguments> parsed = parse_date_arguments(args);
    if (!parsed) return orv::report_error(PROGRAM, parsed.error() + " (see orv-date --help)");
    if (parsed->help || parsed->version) {
        return orv::finish_output(PROGRAM, {}, parsed->help ? date_usage() : date_version());
    }
    const DateRequest& request = parsed->request;
    const orv::Result<Report> built = build_report(
        request, day_of(orv::local_today()), orv::places::process_environment(), orv::clock_now());
    if (!built) return orv::report_error(PROGRAM, built.error());

    // A closed pipe is a failed write like any other, reported and ended with
    // the error status, rather than a signal that ends the program unheard.
    ::signal(SIGPIPE, SIG_IGN);
    orv::Result<orv::OutputStream> out = orv::OutputStream::open(request.output);
    if (!out) return orv::report_error(PROGRAM, out.error());
    std::unique_ptr<ReportSink> writer;
    switch (request.format) {
        case OutputFormat::text:
            writer = text_writer(*out, orv::colour_wanted(request.output));
            break;
        case OutputFormat::tsv:
            writer = tsv_writer(*out);
            break;
        case OutputFormat::json:
            writer = json_writer(*out);
            break;
        case OutputFormat::ics:
            writer = ics_writer(*out, orv::clock_now());
            break;
    }
    if (const orv::Status written = write_report(*built, *writer); !written)
        return orv::report_error(PROGRAM, written.error());
    if (const orv::Status finished = out->finish(); !finished)
        return orv::report_error(PROGRAM, finished.error());
    return 0;
}
