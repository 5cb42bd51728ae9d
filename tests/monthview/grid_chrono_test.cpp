// The civil side of every grid of both walks against std::chrono's civil
// calendar: where the 1st stands, the civil day numbers cell by cell, and
// that consecutive Hebrew months follow each other without a gap. (The
// Hebrew side and the labels are checked against pyluach by
// test_grid_pyluach.py.)
#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/month_view_support.h"

namespace orv::test {
namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

sys_days civil_days(int year, int month, int day) {
    return sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                    std::chrono::day{static_cast<unsigned>(day)}};
}

// Weekday 1 (Sunday) .. 7 (Saturday): the cell of the 1st.
int first_cell_of(sys_days d) {
    return static_cast<int>(std::chrono::weekday{d}.c_encoding()) + 1;
}

int day_of(sys_days d) {
    return static_cast<int>(static_cast<unsigned>(year_month_day{d}.day()));
}

// Checks one grid whose 1st is `first` at `first_cell`; civil_primary tells
// which number is the civil one. Returns the number of failures.
int check_grid(const Screen& s, sys_days first, int first_cell, bool civil_primary,
               const std::string& name) {
    int failures = 0;
    for (int16_t j = 1; j <= 42; ++j) {
        const ShownCell cell = read_cell(s, j, Language::english);
        const int civil = civil_primary ? cell.primary : cell.secondary;
        const int expected = j < first_cell ? 0 : day_of(first + std::chrono::days{j - first_cell});
        if (civil != expected) {
            ADD_FAILURE() << name << ", cell " << j << ": civil day " << civil << ", expected "
                          << expected;
            if (++failures > 5) return failures;
        }
    }
    return failures;
}

TEST(GridChrono, EveryCivilMonthFromDecember1826ToJanuary2206) {
    ViewFixture f;
    YearContext& ctx = f.program.context;
    f.program.state.view_mode = ViewMode::civil;
    ctx.entered_civil_year = 1827;
    setup_from_civil_year(ctx, f.program.env());
    step_civil_month_back(ctx, f.program.env());
    f.program.draw_shown_month();
    int months = 1;
    for (;;) {
        const sys_days first = civil_days(ctx.civil_year, ctx.civil_month, 1);
        const std::string name =
            "civil " + std::to_string(ctx.civil_year) + "-" + std::to_string(ctx.civil_month);
        int cell = 0;
        for (int16_t j = 1; j <= 7 && cell == 0; ++j) {
            if (read_cell(f.screen(), j, Language::english).primary == 1) cell = j;
        }
        ASSERT_EQ(cell, first_cell_of(first)) << name;
        ASSERT_EQ(check_grid(f.screen(), first, cell, true, name), 0);
        if (ctx.civil_year == 2206 && ctx.civil_month == 1) break;
        step_civil_month_forward(ctx, f.program.env());
        f.program.draw_shown_month();
        ++months;
    }
    EXPECT_EQ(months, 379 * 12 + 2);
}

TEST(GridChrono, EveryHebrewMonthFromElul5586ToTishre5966) {
    ViewFixture f;
    YearContext& ctx = f.program.context;
    f.program.state.view_mode = ViewMode::hebrew;
    ctx.hebrew_year = 5587;
    setup_from_hebrew_year(ctx, f.program.env());
    step_hebrew_month_back(ctx, f.program.env());
    f.program.draw_shown_month();
    // 1 Tishre 5587 is 2 October 1826; Elul 5586 has 29 days.
    sys_days first = civil_days(1826, 10, 2) - std::chrono::days{29};
    int months = 0;
    for (;;) {
        ++months;
        const std::string name = "Hebrew " + std::to_string(ctx.hebrew_year) + " month " +
                                 std::to_string(ctx.hebrew_month);
        const int cell = first_cell_of(first);
        ASSERT_EQ(read_cell(f.screen(), static_cast<int16_t>(cell), Language::english).primary, 1)
            << name;
        ASSERT_EQ(check_grid(f.screen(), first, cell, false, name), 0);
        // The month's length as the grid shows it: its last primary number.
        int length = 0;
        for (int16_t j = static_cast<int16_t>(cell); j <= 42; ++j) {
            const int16_t p = read_cell(f.screen(), j, Language::english).primary;
            if (p < length) break;
            length = p;
        }
        ASSERT_TRUE(length == 29 || length == 30) << name;
        if (ctx.hebrew_year == 5966 && ctx.hebrew_month == 0) break;
        step_hebrew_month_forward(ctx, f.program.env());
        f.program.draw_shown_month();
        first += std::chrono::days{length};
    }
    EXPECT_EQ(months, 4689);  // the Hebrew months from Elul 5586 to Tishre 5966
}

}  // namespace
}  // namespace orv::test
