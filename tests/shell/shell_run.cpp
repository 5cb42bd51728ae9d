/*
 * Turns the outcome of a headless run into values a test can compare: rows of text, golden files,
 * or a list of differing cells. Row lookup first splits the UTF-8 screen text into lines, and the
 * code point form then decodes the chosen line, so that an index counts characters instead of
 * bytes. The golden check of a screen compares text and attributes separately, which lets a change
 * of colour alone show up as such.
 */
#include "shell_run.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/code_pages.h"
#include "tests/support/golden_file.h"

namespace orv::test_support {

namespace {

std::vector<std::string> split_lines(const std::string& s) {
    std::vector<std::string> lines;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The UTF-8 line as code points, so that a column is a screen column.
std::u32string decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length, and its remaining bits start the value: D7 90 has n = 2,
        // so 0xD7 & 0x1F = 0x17, then (0x17 << 6) | 0x10 = 0x5D0. The input must be well-formed
        // UTF-8.
        const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n && i + static_cast<std::size_t>(k) < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

}  // namespace

std::string text_row(const std::string& text, int row) {
    const auto lines = split_lines(text);
    return row < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(row)] : "";
}

std::u32string row_chars(const ShellRun& r, int row) {
    return decode(text_row(r.text(), row));
}

std::string screen_difference(const Screen& a, const Screen& b) {
    std::ostringstream out;
    int shown = 0;
    for (int16_t row = 0; row < SCREEN_ROWS && shown < 6; ++row) {
        for (int16_t col = 0; col < SCREEN_COLS && shown < 6; ++col) {
            const Cell& x = a.at(row, col);
            const Cell& y = b.at(row, col);
            if (x == y) continue;
            out << "row " << row << " col " << col << ": char " << int{x.ch} << " attr "
                << int{x.attr} << " vs char " << int{y.ch} << " attr " << int{y.attr} << "; ";
            ++shown;
        }
    }
    // Compared outside the six-cell limit, so a cursor that moved is reported even when the cells
    // fill the list or all agree.
    if (a.cursor_row != b.cursor_row || a.cursor_col != b.cursor_col)
        out << "cursor " << a.cursor_row << "," << a.cursor_col << " vs " << b.cursor_row << ","
            << b.cursor_col;
    return out.str();
}

void expect_golden(const std::string& name, const std::string& actual) {
    test_support::expect_golden_file(ORV_TEST_DATA_DIR, name, actual);
}

void expect_golden_screen(const ShellRun& r, const std::string& name) {
    expect_golden(name + ".txt", r.text());
    expect_golden(name + ".attr", r.attributes());
}

}  // namespace orv::test_support
