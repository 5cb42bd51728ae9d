// orv-date: the calendar's facts on the command line. Reads the arguments,
// builds the whole output, then writes it in one piece; a wrong argument or a
// failed write is one line on standard error and exit status 2.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "date/cli/date_formats.h"
#include "date/cli/date_options.h"
#include "date/cli/date_report.h"
#include "print/writer/output_file.h"

namespace {

constexpr int STATUS_USAGE = 2;

int fail(const std::string& message) {
    std::fprintf(stderr, "orv-date: %s\n", message.c_str());
    return STATUS_USAGE;
}

// Today's civil date in local time.
orv::date::Day local_today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return orv::date::Day{std::chrono::year{local.tm_year + 1900} /
                          static_cast<unsigned>(local.tm_mon + 1) /
                          static_cast<unsigned>(local.tm_mday)};
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orv::date;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const DateArguments parsed = parse_date_arguments(args);
    if (!parsed.error.empty()) return fail(parsed.error + " (see orv-date --help)");
    if (parsed.help || parsed.version) {
        const std::string text = parsed.help ? date_usage() : date_version();
        const std::string problem = orv::write_output({}, text);
        return problem.empty() ? 0 : fail(problem);
    }
    const DateRequest& request = parsed.request;
    const ReportResult built = build_report(request, local_today());
    if (!built.error.empty()) return fail(built.error);

    const bool to_terminal = request.output.empty() && ::isatty(STDOUT_FILENO) == 1;
    const char* no_colour = std::getenv("NO_COLOR");
    const bool colour = to_terminal && (no_colour == nullptr || *no_colour == '\0') &&
                        std::getenv("TERM") != nullptr &&
                        std::string_view(std::getenv("TERM")) != "dumb";
    std::string text;
    switch (request.format) {
        case OutputFormat::text:
            text = format_text(built.report, colour);
            break;
        case OutputFormat::tsv:
            text = format_tsv(built.report);
            break;
        case OutputFormat::json:
            text = format_json(built.report);
            break;
        case OutputFormat::ics: {
            std::string problem;
            text = format_ics(built.report,
                              std::chrono::time_point_cast<std::chrono::seconds>(
                                  std::chrono::system_clock::now()),
                              problem);
            if (!problem.empty()) return fail(problem);
            break;
        }
    }
    const std::string problem = orv::write_output(request.output, text);
    return problem.empty() ? 0 : fail(problem);
}
