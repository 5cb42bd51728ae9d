// orv-date: the calendar's facts on the command line. Reads the arguments,
// builds the whole output, then writes it in one piece; a wrong argument or a
// failed write is one line on standard error and exit status 2.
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
    const orv::Result<Report> built = build_report(request, day_of(orv::local_today()));
    if (!built) return orv::report_error(PROGRAM, built.error());

    std::string text;
    switch (request.format) {
        case OutputFormat::text:
            text = format_text(*built, orv::colour_wanted(request.output));
            break;
        case OutputFormat::tsv:
            text = format_tsv(*built);
            break;
        case OutputFormat::json:
            text = format_json(*built);
            break;
        case OutputFormat::ics: {
            orv::Result<std::string> calendar = format_ics(*built, orv::clock_now());
            if (!calendar) return orv::report_error(PROGRAM, calendar.error());
            text = std::move(*calendar);
            break;
        }
    }
    return orv::finish_output(PROGRAM, request.output, text);
}
