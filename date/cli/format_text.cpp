#include "date/cli/date_formats.h"

namespace orv::date {
namespace {

constexpr std::string_view BOLD = "\x1b[1m";
constexpr std::string_view RESET = "\x1b[0m";

// Fields that are shown in text: the rest are for scripts. Empty values are
// left out of the line.
bool shown_in_text(const std::string& key, bool list) {
    if (key == "observance") return !list;  // a list says it in its title
    return key != "last_date" && key != "kind" && key != "year" && key != "months" && key != "rule";
}

bool highlighted(const std::string& key) {
    return key == "name" || key == "events" || key == "reading";
}

std::string clean(std::string text) {
    for (char& ch : text)
        if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
    return text;
}

}  // namespace

std::string format_text(const Report& report, bool colour) {
    bool hebrew = false;
    for (const Field& f : report.header)
        if (f.key == "language") hebrew = field_text(f) == "he";
    std::string out;
    if (report.list) out += clean(report.title) + "\n";
    for (const ReportRow& row : report.rows) {
        std::string line;
        for (const Field& f : row.fields) {
            if (!shown_in_text(f.key, report.list)) continue;
            std::string v = clean(field_text(f));
            if (v.empty()) continue;
            if (f.key == "days") {
                if (v == "1") continue;
                v += hebrew ? " ימים" : " days";
            } else if (f.key == "year_length") {
                v += hebrew ? " ימים" : " days";
            } else if (f.key == "after_sunset") {
                if (v != "yes") continue;
                v = hebrew ? "אחרי השקיעה" : "after sunset";
            } else if (f.key == "age") {
                v = (hebrew ? "גיל " : "age ") + v;
            } else if (f.key == "birth") {
                v = (hebrew ? "לידה " : "birth ") + v;
            } else if (f.key == "observance") {
                if (hebrew) v = v == "israel" ? "ארץ ישראל" : "חוץ לארץ";
                v = "(" + v + ")";
            }
            if (!line.empty()) line += "  ";
            if (colour && highlighted(f.key))
                line += std::string(BOLD) + v + std::string(RESET);
            else
                line += v;
        }
        out += line + "\n";
    }
    return out;
}

std::string format_tsv(const Report& report) {
    std::string out;
    for (std::size_t i = 0; i < report.columns.size(); ++i)
        out += (i ? "\t" : "") + report.columns[i];
    if (!report.columns.empty()) out += "\n";
    for (const ReportRow& row : report.rows) {
        for (std::size_t i = 0; i < row.fields.size(); ++i)
            out += (i ? "\t" : "") + clean(field_text(row.fields[i]));
        out += "\n";
    }
    return out;
}

}  // namespace orv::date
