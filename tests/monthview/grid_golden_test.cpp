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
#include "shell/startup_screens.h"
#include "tests/support/golden_file.h"
#include "tests/support/month_view_support.h"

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
        test_support::expect_golden_file(ORV_TEST_DATA_DIR, base + ".txt",
                                         screen_text(f.screen(), cp));
        test_support::expect_golden_file(ORV_TEST_DATA_DIR, base + ".attr",
                                         screen_attributes(f.screen()));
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
