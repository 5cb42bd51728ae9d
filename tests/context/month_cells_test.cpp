// The month as a value, computed from a context stepped without any drawing:
// every month of both walks against std::chrono's civil calendar, and the
// cases where its Hebrew side, labels and first Saturday matter. (The full
// Hebrew side and the labels of every month are checked against pyluach by
// tests/monthview/test_grid_pyluach.py, over these same values.)
#include "context/month_cells.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "context/year_context.h"
#include "holidays/holiday_table.h"
#include "monthview/holiday_labels.h"

namespace orv {
namespace {

using std::chrono::sys_days;

sys_days days_of(int year, int month, int day) {
    return sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                    std::chrono::day{static_cast<unsigned>(day)}};
}

CivilDate civil_of(sys_days d) {
    const std::chrono::year_month_day ymd{d};
    return CivilDate{static_cast<int16_t>(static_cast<int>(ymd.year())),
                     static_cast<int16_t>(static_cast<unsigned>(ymd.month())),
                     static_cast<int16_t>(static_cast<unsigned>(ymd.day()))};
}

// Cell 1..7 of a 1st: its weekday, 1 = Sunday.
int16_t cell_of(sys_days d) {
    return static_cast<int16_t>(std::chrono::weekday{d}.c_encoding() + 1);
}

// Checks the civil side of `grid`, whose 1st is `first` (civil_primary: the
// civil number is the primary one), and that exactly the cell of `today` is
// flagged. Returns the number of failures.
int check_civil_side(const MonthGrid& grid, sys_days first, bool civil_primary, sys_days today,
                     const std::string& name) {
    int failures = 0;
    const int16_t start = cell_of(first);
    for (int16_t j = 1; j <= GRID_CELLS; ++j) {
        const MonthCell& cell = grid.cell(j);
        const sys_days date = first + std::chrono::days{j - start};
        const int16_t want = j < start ? int16_t{0} : civil_of(date).day;
        const int16_t civil = civil_primary ? cell.primary : cell.secondary;
        const bool want_today = j >= start && date == today;
        if (civil != want || cell.today != want_today || (j < start && cell != MonthCell{})) {
            ADD_FAILURE() << name << ", cell " << j << ": civil day " << civil << " today "
                          << cell.today << ", expected " << want << " " << want_today;
            if (++failures > 5) return failures;
        }
    }
    return failures;
}

// The Hebrew numbers run 1, 2, .. and restart at 1 only after day 29 or 30.
int check_hebrew_run(const MonthGrid& grid, int16_t start, bool hebrew_primary,
                     const std::string& name) {
    int16_t previous = 0;
    for (int16_t j = start; j <= GRID_CELLS; ++j) {
        const MonthCell& cell = grid.cell(j);
        const int16_t h = hebrew_primary ? cell.primary : cell.secondary;
        const bool ok =
            previous == 0 ? (h >= 1 && h <= 30) : (h == previous + 1 || (h == 1 && previous >= 29));
        if (!ok) {
            ADD_FAILURE() << name << ", cell " << j << ": Hebrew day " << h << " after "
                          << previous;
            return 1;
        }
        previous = h;
    }
    return 0;
}

const StepEnv CIVIL_ENV{ViewMode::civil};
const StepEnv HEBREW_ENV{ViewMode::hebrew};

TEST(MonthGridValue, EveryCivilMonthFromDecember1826ToJanuary2206) {
    YearContext ctx;
    ctx.entered_civil_year = 1827;
    setup_from_civil_year(ctx, CIVIL_ENV);
    step_civil_month_back(ctx, CIVIL_ENV);
    int months = 0;
    for (;;) {
        ++months;
        const sys_days first = days_of(ctx.civil_year, ctx.civil_month, 1);
        // Today moves through the month and past it, so that it also falls
        // among the trailing cells.
        const sys_days today = first + std::chrono::days{(months * 5) % 45};
        const std::string name =
            "civil " + std::to_string(ctx.civil_year) + "-" + std::to_string(ctx.civil_month);
        const MonthGrid grid = month_grid_of(ctx, ViewMode::civil, civil_of(today));
        ASSERT_EQ(check_civil_side(grid, first, true, today, name), 0);
        ASSERT_EQ(check_hebrew_run(grid, cell_of(first), false, name), 0);
        ASSERT_EQ(grid.cell(cell_of(first)).secondary, ctx.hebrew_day) << name;
        if (ctx.civil_year == 2206 && ctx.civil_month == 1) break;
        step_civil_month_forward(ctx, CIVIL_ENV);
    }
    EXPECT_EQ(months, 379 * 12 + 2);
}

TEST(MonthGridValue, EveryHebrewMonthFromElul5586ToTishre5966) {
    YearContext ctx;
    ctx.hebrew_year = 5587;
    setup_from_hebrew_year(ctx, HEBREW_ENV);
    step_hebrew_month_back(ctx, HEBREW_ENV);
    int months = 0;
    for (;;) {
        ++months;
        const sys_days first = days_of(ctx.civil_year, ctx.civil_month, ctx.civil_day);
        const sys_days today = first + std::chrono::days{(months * 7) % 43 - 1};
        const std::string name = "Hebrew " + std::to_string(ctx.hebrew_year) + " month " +
                                 std::to_string(ctx.hebrew_month);
        const MonthGrid grid = month_grid_of(ctx, ViewMode::hebrew, civil_of(today));
        ASSERT_EQ(grid.cell(cell_of(first)).primary, 1) << name;
        ASSERT_EQ(check_civil_side(grid, first, false, today, name), 0);
        ASSERT_EQ(check_hebrew_run(grid, cell_of(first), true, name), 0);
        if (ctx.hebrew_year == 5966 && ctx.hebrew_month == 0) break;
        step_hebrew_month_forward(ctx, HEBREW_ENV);
    }
    EXPECT_EQ(months, 4689);
}

// Known months: where the first Saturday falls (with its Hebrew year) and
// which cells carry which label.
struct KnownMonth {
    const char* name;
    ViewMode view;
    int16_t year;
    int16_t month;  // civil 1..12, or Hebrew month index
    HebrewDate first_sabbath;
    int16_t labelled_cell;  // a cell with a label, and its label
    const char* label;
    int16_t labels;  // how many cells carry one
    friend std::ostream& operator<<(std::ostream& os, const KnownMonth& m) { return os << m.name; }
};

YearContext positioned(const KnownMonth& m) {
    YearContext ctx;
    if (m.view == ViewMode::civil) {
        ctx.entered_civil_year = m.year;
        setup_from_civil_year(ctx, CIVIL_ENV);
        for (int16_t k = 2; k <= m.month; ++k) step_civil_month_forward(ctx, CIVIL_ENV);
    } else {
        ctx.hebrew_year = m.year;
        setup_from_hebrew_year(ctx, HEBREW_ENV);
        for (int16_t k = 1; k <= m.month; ++k) step_hebrew_month_forward(ctx, HEBREW_ENV);
    }
    return ctx;
}

class KnownMonths : public ::testing::TestWithParam<KnownMonth> {};

TEST_P(KnownMonths, HaveTheirFirstSaturdayAndLabels) {
    const KnownMonth& m = GetParam();
    const MonthGrid grid = month_grid_of(positioned(m), m.view, CivilDate{});
    EXPECT_EQ(grid.first_sabbath, m.first_sabbath);
    const int16_t record = grid.cell(m.labelled_cell).holiday;
    ASSERT_NE(record, NO_HOLIDAY);
    EXPECT_STREQ(holiday_label(static_cast<Festival>(record), Language::english), m.label);
    int16_t labels = 0;
    for (const MonthCell& cell : grid.cells)
        labels = static_cast<int16_t>(labels + (cell.holiday != NO_HOLIDAY));
    EXPECT_EQ(labels, m.labels);
}

INSTANTIATE_TEST_SUITE_P(
    MonthGridValue, KnownMonths,
    ::testing::Values(
        // The month began in Elul 5784; its first Saturday is in the next
        // year, which the month index alone (0) would not tell.
        KnownMonth{"October 2024", ViewMode::civil, 2024, 10, {5785, TISHRE, 3}, 5, "Rsh H", 12},
        // 1 June 2024 is a Saturday, 24 Iyar (index 8 of a 13-month year).
        KnownMonth{"June 2024", ViewMode::civil, 2024, 6, {5784, 8, 24}, 19, "Shvut", 2},
        // Elul's trailing cells run into Tishre of the next year, labels and
        // all: Rosh HaShanah on cells 33 and 34, Yom Kippur on 42.
        KnownMonth{"Elul 5784", ViewMode::hebrew, 5784, 12, {5784, 12, 4}, 34, "Rsh H", 3},
        // 1 Av 5785 is a Saturday and 9 Av a Sunday (cell 15): the fast is
        // labelled on the 9th.
        KnownMonth{"Av 5785", ViewMode::hebrew, 5785, 10, {5785, 10, 1}, 15, "FastAv", 1}));

}  // namespace
}  // namespace orv
