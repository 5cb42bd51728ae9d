// The month view draws the context it is handed, not the program's own: a
// second context stepped and drawn with the program's records shows its own
// month in the grid and the header.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/month_view_support.h"

namespace orv::test {
namespace {

// The primary numbers of cells 1..42 as the screen shows them.
std::vector<int16_t> primaries(const Screen& s) {
    std::vector<int16_t> out;
    for (int16_t j = 1; j <= GRID_CELLS; ++j)
        out.push_back(read_cell(s, j, Language::english).primary);
    return out;
}

TEST(MonthView, DrawsTheContextItIsHandedNotTheProgramsOwn) {
    // The program shows its own context: January 2024 (a leap year).
    ViewFixture f;
    f.show_civil_month(2024, 1);
    ASSERT_EQ(f.program.context.civil_year, 2024);

    // A second context, 1900 (not a leap year), stepped from January to
    // February and drawn with the program's records.
    YearContext other;
    other.entered_civil_year = 1900;
    setup_from_civil_year(other, f.program.env());
    step_civil_month_forward(other, f.program.env());
    draw_month_view(f.program.platform.bios, f.program.holiday_marks, f.program.attrs,
                    f.program.state, other);
    ASSERT_EQ(f.program.context.civil_year, 2024) << "the program's context was not touched";

    // February 1900 began on a Thursday (cell 5) and had 28 days; March 1
    // follows the 28th.
    const std::vector<int16_t> shown = primaries(f.screen());
    EXPECT_EQ(shown[3], 0);
    EXPECT_EQ(shown[4], 1);
    EXPECT_EQ(shown[4 + 27], 28);
    EXPECT_EQ(shown[4 + 28], 1) << "a 29 February was drawn";
    EXPECT_EQ(row_text(f.screen(), 1, 2, 5), "1900");
    EXPECT_EQ(row_text(f.screen(), 2, 7, 10), "5660");

    // Cell for cell the screen of a program whose own context shows
    // February 1900.
    ViewFixture own;
    own.show_civil_month(1900, 2);
    for (int16_t row = 1; row <= 23; ++row)
        EXPECT_EQ(row_text(f.screen(), row, 0, 79), row_text(own.screen(), row, 0, 79))
            << "row " << row;
}

TEST(MonthView, HebrewStepOfASecondContextDrawsItsMonth) {
    // The program shows Tishre 5785; a second context steps from Tishre 5660
    // to Cheshvan 5660 and is drawn with the program's records.
    ViewFixture f;
    f.show_hebrew_month(5785, 0);
    YearContext other;
    other.hebrew_year = 5660;
    setup_from_hebrew_year(other, f.program.env());
    step_hebrew_month_forward(other, f.program.env());
    draw_month_view(f.program.platform.bios, f.program.holiday_marks, f.program.attrs,
                    f.program.state, other);

    ViewFixture own;
    own.show_hebrew_month(5660, 1);
    for (int16_t row = 1; row <= 23; ++row)
        EXPECT_EQ(row_text(f.screen(), row, 0, 79), row_text(own.screen(), row, 0, 79))
            << "row " << row;
}

}  // namespace
}  // namespace orv::test
