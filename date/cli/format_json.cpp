// JSON written as it is made, in the layout of nlohmann::json's dump(2) of
// the whole document (an ordered object; a row an object in "entries"), byte
// for byte, so that the output is what a document built whole would give.
#include "date/cli/date_formats.h"

namespace orv::date {
namespace {

// Appends `text` as a JSON string as dump() writes it: the quote, the
// backslash and the control characters escaped (\b \t \n \f \r by name, the
// rest as \u00XX), every other byte as it is (the program's texts are
// UTF-8), the runs between escapes copied whole.
void append_string(std::string& out, std::string_view text) {
    constexpr std::string_view HEX = "0123456789abcdef";
    out += '"';
    std::size_t run = 0;  // the first byte not yet copied
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
        out.append(text, run, i - run);
        run = i + 1;
        switch (byte) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += "\\u00";
                out += HEX[byte >> 4];
                out += HEX[byte & 0xF];
        }
    }
    out.append(text, run);
    out += '"';
}

// `"key": value` at `indent` spaces.
void append_member(std::string& out, std::string_view indent, const Field& f) {
    out += indent;
    append_string(out, f.key);
    out += ": ";
    if (f.number)
        out += f.text;
    else
        append_string(out, f.text);
}

class JsonWriter final : public ReportSink {
public:
    explicit JsonWriter(ByteSink& out) : out_(out) {}

    Status begin(const ReportHead& head) override {
        text_ = "{\n";
        append_member(text_, "  ", Field{"program", "orv-date"});
        text_ += ",\n";
        for (const Field& f : head.header) {
            append_member(text_, "  ", f);
            text_ += ",\n";
        }
        append_member(text_, "  ", Field{"title", head.title});
        text_ += ",\n  \"entries\": [";
        return out_.write(text_);
    }

    Status row(const ReportRow& row) override {
        text_ = rows_ == 0 ? "\n" : ",\n";
        ++rows_;
        if (row.fields().empty()) {
            text_ += "    {}";
            return out_.write(text_);
        }
        text_ += "    {\n";
        bool first = true;
        for (const Field& f : row.fields()) {
            if (!first) text_ += ",\n";
            first = false;
            append_member(text_, "      ", f);
        }
        text_ += "\n    }";
        return out_.write(text_);
    }

    Status end() override { return out_.write(rows_ == 0 ? "]\n}\n" : "\n  ]\n}\n"); }

private:
    ByteSink& out_;
    std::size_t rows_ = 0;
    std::string text_;
};

}  // namespace

std::unique_ptr<ReportSink> json_writer(ByteSink& out) {
    return std::make_unique<JsonWriter>(out);
}

}  // namespace orv::date
