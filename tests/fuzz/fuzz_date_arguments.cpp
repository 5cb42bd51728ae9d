// Any command line of orv-date, through its parser, the report it asks for
// and each output format, written into memory (a --output file is never
// opened). The input's bytes split into arguments at every NUL byte; today is
// a fixed date and no place is configured.
//
// Checked on every input: an error is one line of text, never empty; a
// report is written without an error, the same twice over (nothing one run
// leaves behind changes the next); the text and TSV output hold no control
// character but line ends (and TSV's tabs, the same count on every line);
// JSON output parses; iCalendar lines end in CR LF. A list is cut after a few
// hundred rows, so that a range of thousands of years stays quick.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "date/cli/date_formats.h"
#include "date/cli/date_options.h"
#include "date/cli/date_report.h"
#include "tests/fuzz/fuzz_arguments.h"

namespace {

using namespace orv::date;

constexpr std::size_t MAX_ROWS = 300;

std::string shown(const std::vector<std::string>& args) {
    std::string out;
    for (const std::string& a : args) {
        out += " '";
        for (const char c : a) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 || b >= 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", b);
                out += hex;
            } else {
                out += c;
            }
        }
        out += "'";
    }
    return out;
}

[[noreturn]] void fail(const std::vector<std::string>& args, const std::string& what) {
    std::fprintf(stderr, "orv-date%s: %s\n", shown(args).c_str(), what.c_str());
    std::abort();
}

struct Memory final : orv::ByteSink {
    std::string bytes;
    orv::Status write(std::string_view b) override {
        bytes += b;
        return {};
    }
};

// Passes the head and at most MAX_ROWS rows on; the row after them ends the
// report with an error that says it was cut.
constexpr std::string_view CUT = "cut";
class Capped final : public ReportSink {
public:
    explicit Capped(std::unique_ptr<ReportSink> inner) : inner_(std::move(inner)) {}
    orv::Status begin(const ReportHead& head) override { return inner_->begin(head); }
    orv::Status row(const ReportRow& row) override {
        if (++rows_ > MAX_ROWS) return orv::Error{std::string(CUT)};
        return inner_->row(row);
    }
    orv::Status end() override { return inner_->end(); }

private:
    std::unique_ptr<ReportSink> inner_;
    std::size_t rows_ = 0;
};

// The report for `request` in its format; `cut` says whether it was cut.
std::string written(const std::vector<std::string>& args, const DateRequest& request, bool& cut) {
    const Day today = std::chrono::sys_days{std::chrono::year{2024} / 10 / 3};
    const auto now = std::chrono::sys_seconds{today} + std::chrono::hours{10};
    const orv::Result<Report> built = build_report(request, today, {}, now);
    Memory out;
    if (!built) {
        const std::string& e = built.error();
        const std::string line = orv::error_line("orv-date", e);
        if (e.empty()) fail(args, "an empty report error");
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const auto b = static_cast<unsigned char>(line[i]);
            if (b < 0x20 || b == 0x7F) fail(args, "a report error that is not one line: " + line);
        }
        cut = false;
        return "error: " + e;
    }
    std::unique_ptr<ReportSink> writer;
    switch (request.format) {
        case OutputFormat::text:
            writer = text_writer(out, false);
            break;
        case OutputFormat::tsv:
            writer = tsv_writer(out);
            break;
        case OutputFormat::json:
            writer = json_writer(out);
            break;
        case OutputFormat::ics:
            writer = ics_writer(out, now);
            break;
    }
    Capped capped(std::move(writer));
    const orv::Status status = write_report(*built, capped);
    cut = !status && status.error() == CUT;
    if (!status && !cut) fail(args, "the report could not be written: " + status.error());
    return out.bytes;
}

void check_format(const std::vector<std::string>& args, OutputFormat format,
                  const std::string& text, bool cut) {
    if (format == OutputFormat::text || format == OutputFormat::tsv) {
        for (const char c : text) {
            const auto b = static_cast<unsigned char>(c);
            if ((b < 0x20 && c != '\n' && !(c == '\t' && format == OutputFormat::tsv)) || b == 0x7F)
                fail(args, "a control character in the output");
        }
    }
    if (format == OutputFormat::tsv && !text.empty()) {
        std::size_t tabs = std::string::npos;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            if (end == std::string::npos) fail(args, "a TSV line without its line end");
            const std::size_t n =
                static_cast<std::size_t>(std::count(text.begin() + static_cast<long>(start),
                                                    text.begin() + static_cast<long>(end), '\t'));
            if (tabs == std::string::npos) tabs = n;
            if (n != tabs) fail(args, "TSV lines of different column counts");
            start = end + 1;
        }
    }
    if (format == OutputFormat::json && !cut) {
        if (!nlohmann::json::accept(text)) fail(args, "JSON output that does not parse");
    }
    if (format == OutputFormat::ics) {
        for (std::size_t at = text.find('\n'); at != std::string::npos;
             at = text.find('\n', at + 1))
            if (at == 0 || text[at - 1] != '\r') fail(args, "an iCalendar line without CR LF");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<std::string> args = orv::fuzzing::split_arguments(data, size);
    const std::vector<std::string_view> views(args.begin(), args.end());
    const orv::Result<DateArguments> parsed = parse_date_arguments(views);
    if (!parsed) {
        const std::string line = orv::error_line("orv-date", parsed.error());
        if (parsed.error().empty()) fail(args, "an empty argument error");
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const auto b = static_cast<unsigned char>(line[i]);
            if (b < 0x20 || b == 0x7F)
                fail(args, "an argument error that is not one line: " + line);
        }
        return 0;
    }
    if (parsed->help && date_usage().empty()) fail(args, "an empty usage text");
    if (parsed->help || parsed->version) return 0;
    bool cut = false;
    const std::string first = written(args, parsed->request, cut);
    if (first.rfind("error: ", 0) == 0) return 0;
    check_format(args, parsed->request.format, first, cut);
    bool cut_again = false;
    if (written(args, parsed->request, cut_again) != first)
        fail(args, "a second run of the same command line wrote something else");
    return 0;
}
