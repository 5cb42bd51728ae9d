// Whole screens of the month view in its frame, text and attributes, against the reviewed
// files in data/ (grid_<month>_<en|he>.txt and .attr). With ORV_UPDATE_GOLDENS
// set in the environment the files are written instead of compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/civil_calendar.h"
#include "month_view_support.h"
#include "shell/startup_screens.h"

namespace orv::test {
namespace {

struct GoldenCase {
    const char* name;
    ViewMode view;
    int16_t year;
    int16_t month;  // civil 1..12, or Hebrew month index
    CivilDate today;
};

std::ostream& operator<<(std::ostream& os, const GoldenCase& c) {
    return os << c.name;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The characters of a UTF-8 line, one entry per screen column.
std::vector<std::string> columns_of(const std::string& line) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t n = 1;
        const auto b = static_cast<unsigned char>(line[i]);
        if (b >= 0xF0) {
            n = 4;
        } else if (b >= 0xE0) {
            n = 3;
        } else if (b >= 0xC0) {
            n = 2;
        }
        out.push_back(line.substr(i, n));
        i += n;
    }
    return out;
}

// Compares a screen dump with its file cell by cell; a difference names the
// file and up to five differing cells (row, column, expected, actual).
// `cell_width` is the number of characters per cell in a line: 1 for text
// (after UTF-8 decoding), 2 for hex attributes.
void expect_matches_file(const std::string& file, const std::string& actual, int cell_width) {
    const std::string path = std::string(ORV_TEST_DATA_DIR) + "/" + file;
    if (std::getenv("ORV_UPDATE_GOLDENS") != nullptr) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden file " << path;
    std::stringstream expected_text;
    expected_text << in.rdbuf();
    if (expected_text.str() == actual) return;

    const auto want = lines_of(expected_text.str());
    const auto got = lines_of(actual);
    std::ostringstream report;
    int differences = 0;
    for (std::size_t row = 0; row < std::max(want.size(), got.size()) && differences < 5; ++row) {
        const auto split = [&](const std::vector<std::string>& lines) {
            std::vector<std::string> cells;
            if (row >= lines.size()) return cells;
            if (cell_width == 1) return columns_of(lines[row]);
            for (std::size_t i = 0; i < lines[row].size(); i += 2) {
                cells.push_back(lines[row].substr(i, 2));
            }
            return cells;
        };
        const auto w = split(want);
        const auto g = split(got);
        for (std::size_t col = 0; col < std::max(w.size(), g.size()) && differences < 5; ++col) {
            const std::string a = col < w.size() ? w[col] : "(none)";
            const std::string b = col < g.size() ? g[col] : "(none)";
            if (a == b) continue;
            report << "\n  row " << row << ", column " << col << ": expected '" << a
                   << "', actual '" << b << "'";
            ++differences;
        }
    }
    ADD_FAILURE() << file << " differs:" << report.str();
}

class GridGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GridGolden, BothOrientationsMatchTheirFiles) {
    const GoldenCase& c = GetParam();
    for (const Language language : {Language::english, Language::hebrew}) {
        ViewFixture f(language);
        // The month is drawn into the main window's frame, as on start-up.
        ASSERT_TRUE(open_screens(f.program, true));
        f.set_today(c.today.year, c.today.month, c.today.day);
        if (c.view == ViewMode::civil) {
            f.show_civil_month(c.year, c.month);
        } else {
            f.show_hebrew_month(c.year, c.month);
        }
        const std::string base =
            std::string("grid_") + c.name + (language == Language::english ? "_en" : "_he");
        const CodePage cp = language == Language::english ? CodePage::cp437 : CodePage::cp862;
        expect_matches_file(base + ".txt", screen_text(f.screen(), cp), 1);
        expect_matches_file(base + ".attr", screen_attributes(f.screen()), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Months, GridGolden,
    ::testing::Values(
        // February of a leap year, today on the 29th.
        GoldenCase{"civil_2024_02", ViewMode::civil, 2024, 2, {2024, 2, 29}},
        // Rosh HaShanah and Yom Kippur in the trailing cells, today on 1 Tishre.
        GoldenCase{"civil_2024_09", ViewMode::civil, 2024, 9, {2024, 10, 3}},
        // December into January, Hanukkah across the year's end, today in a
        // trailing cell.
        GoldenCase{"civil_2024_12", ViewMode::civil, 2024, 12, {2025, 1, 1}},
        // Tevet 5784 begins in December 2023.
        GoldenCase{"hebrew_5784_tevet", ViewMode::hebrew, 5784, 3, {2024, 10, 3}},
        // Adar I and Adar II of a 13-month year; Adar I crosses 29 February.
        GoldenCase{"hebrew_5784_adar1", ViewMode::hebrew, 5784, 5, {2024, 2, 29}},
        GoldenCase{"hebrew_5784_adar2", ViewMode::hebrew, 5784, 6, {2024, 10, 3}},
        // Elul runs into Tishre 5785, today on 1 Tishre.
        GoldenCase{"hebrew_5784_elul", ViewMode::hebrew, 5784, 12, {2024, 10, 3}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace orv::test
