/*
 * Writes a report as lines, either worded for people or as tab-separated columns for scripts. Both
 * writers are sinks that take begin, then row for each report row, then end; each builds its
 * output in a reused string and hands it to the ByteSink in one write, whose Status goes back to
 * the caller. The text writer needs begin first, because the language and the list flag stored
 * there steer the wording and the choice of fields in the rows. The tab-separated writer ignores
 * the head and takes its column names from the first row.
 */
#include "date/cli/date_formats.h"
#include "date/names.h"

namespace orv::date {
namespace {

constexpr std::string_view BOLD = "\x1b[1m";
constexpr std::string_view RESET = "\x1b[0m";

// Fields that are shown in text: the rest are for scripts. Empty values are
// left out of the line.
bool shown_in_text(std::string_view key, bool list) {
    if (key == "observance") return !list;  // a list says it in its title
    return key != "last_date" && key != "kind" && key != "year" && key != "months" && key != "rule";
}

bool highlighted(std::string_view key) {
    return key == "name" || key == "events" || key == "reading";
}

// Appends `text` with its tabs and line breaks as blanks.
void append_clean(std::string& out, std::string_view text) {
    // Cleaning starts where the new text begins, so the tabs that TsvWriter has already put
    // between columns stay. Each character is replaced one for one: a CR LF pair becomes two
    // blanks.
    const std::size_t from = out.size();
    out += text;
    for (std::size_t i = from; i < out.size(); ++i)
        if (out[i] == '\n' || out[i] == '\r' || out[i] == '\t') out[i] = ' ';
}

class TextWriter final : public ReportSink {
public:
    TextWriter(ByteSink& out, bool colour) : out_(out), colour_(colour) {}

    Status begin(const ReportHead& head) override {
        // Without a language field, or with a value other than "he", the wording is English.
        for (const Field& f : head.header)
            if (f.key == "language") hebrew_ = f.text == "he";
        list_ = head.list;
        if (!list_) return {};
        line_.clear();
        append_clean(line_, head.title);
        line_ += '\n';
        return out_.write(line_);
    }

    Status row(const ReportRow& row) override {
        line_.clear();
        for (const Field& f : row.fields()) {
            // A field skipped here adds no separator either, so a row with nothing left to show
            // gives an empty line.
            if (f.for_scripts || !shown_in_text(f.key, list_) || f.text.empty()) continue;
            // The value, with the words that say what it is.
            std::string_view before, value = f.text, after;
            // A length of one day goes unsaid: "1" is dropped, while "8" gives "8 days".
            if (f.key == "days") {
                if (value == "1") continue;
                after = hebrew_ ? " ימים" : " days";
            } else if (f.key == "year_length") {
                after = hebrew_ ? " ימים" : " days";
            } else if (f.key == "after_sunset") {
                if (value != "yes") continue;
                value = hebrew_ ? "אחרי השקיעה" : "after sunset";
            } else if (f.key == "daf_yomi") {
                before = daf_yomi_label(hebrew_);
            } else if (f.key == "age") {
                before = hebrew_ ? "גיל " : "age ";
            } else if (f.key == "birth") {
                before = hebrew_ ? "לידה " : "birth ";
            } else if (f.key == "death") {
                before = hebrew_ ? "פטירה " : "death ";
            } else if (f.key == "years") {
                after = hebrew_ ? (value == "1" ? " שנה" : " שנים")
                                : (value == "1" ? " year" : " years");
            } else if (f.key == "observance") {
                // In Hebrew a value other than "israel" is worded as the diaspora; in English the
                // value itself stands between the brackets.
                if (hebrew_) value = value == "israel" ? "ארץ ישראל" : "חוץ לארץ";
                before = "(";
                after = ")";
            }
            if (!line_.empty()) line_ += "  ";
            // Bold covers the label words as well as the value, but not the two blanks before
            // them.
            const bool bold = colour_ && highlighted(f.key);
            if (bold) line_ += BOLD;
            line_ += before;
            append_clean(line_, value);
            line_ += after;
            if (bold) line_ += RESET;
        }
        line_ += '\n';
        return out_.write(line_);
    }

    Status end() override { return {}; }

private:
    // Held by reference: the sink must outlive the writer.
    ByteSink& out_;
    const bool colour_;
    bool hebrew_ = false;
    bool list_ = true;
    std::string line_;
};

class TsvWriter final : public ReportSink {
public:
    explicit TsvWriter(ByteSink& out) : out_(out) {}

    Status begin(const ReportHead&) override { return {}; }

    Status row(const ReportRow& row) override {
        line_.clear();
        // The names and the first row go out in one write, and a report without rows gives no
        // output at all. Later rows must have the same fields in the same order to line up with
        // these names.
        if (first_) {
            first_ = false;
            for (const Field& f : row.fields()) {
                if (!line_.empty()) line_ += '\t';
                line_ += f.key;
            }
            line_ += '\n';
        }
        // An empty line_ can't serve as the test here: it may already hold the column names, and
        // an empty first value would lose its tab. The values "" and "x" must give a tab and then
        // "x".
        bool first_field = true;
        for (const Field& f : row.fields()) {
            if (!first_field) line_ += '\t';
            first_field = false;
            append_clean(line_, f.text);
        }
        line_ += '\n';
        return out_.write(line_);
    }

    Status end() override { return {}; }

private:
    ByteSink& out_;
    bool first_ = true;  // no row written yet: the column names come first
    std::string line_;
};

}  // namespace

std::unique_ptr<ReportSink> text_writer(ByteSink& out, bool colour) {
    return std::make_unique<TextWriter>(out, colour);
}

std::unique_ptr<ReportSink> tsv_writer(ByteSink& out) {
    return std::make_unique<TsvWriter>(out);
}

}  // namespace orv::date
