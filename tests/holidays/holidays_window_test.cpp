// The holidays window (F4): its lines in both views and orientations, the
// silent computation of the Shavuot weekday, and the years at the ends of the
// range.
#include "holidays/window/holidays_window.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "calendar/hebrew_text.h"
#include "platform/keys.h"
#include "tests/support/window_fixture.h"

namespace orv::test_support {
namespace {

constexpr Box HOLIDAYS_BOX{5, 15, 15, 46};
constexpr int16_t INTERIOR_ROW = 6;  // screen row of interior row 0
constexpr int16_t INTERIOR_COL = 16;

// Opens the window for the month the bench shows, as F4 does, and runs until
// it waits for its key.
void open_holidays(WindowBench& bench) {
    Program& p = bench.program;
    ASSERT_TRUE(bench.run_to_key_wait([&] { test_support::open_holidays(p); }))
        << "the window did not wait for a key";
}

// Interior row `line`, columns from..from+count-1, as bytes.
std::string line_part(const WindowBench& bench, int16_t line, int16_t from, int16_t count) {
    return screen_bytes(bench.screen(), static_cast<int16_t>(INTERIOR_ROW + line),
                        static_cast<int16_t>(INTERIOR_COL + from), count);
}

// One listed line, as the English orientation shows it.
struct Line {
    int16_t row;
    const char* name;   // columns 0..15
    const char* day;    // 16..17
    const char* month;  // 19..26
    const char* civil;  // 27..43
};

void expect_line(const WindowBench& bench, const Line& l) {
    SCOPED_TRACE(std::string("line ") + std::to_string(l.row) + " " + l.name);
    std::string name = l.name;
    name.resize(16, ' ');
    std::string month = l.month;
    month.resize(8, ' ');
    EXPECT_EQ(line_part(bench, l.row, 0, 16), name);
    EXPECT_EQ(line_part(bench, l.row, 16, 3), std::string(l.day) + " ");
    EXPECT_EQ(line_part(bench, l.row, 19, 8), month);
    EXPECT_EQ(line_part(bench, l.row, 27, 17), l.civil);
}

TEST(HolidaysWindow, HebrewViewOf5750ListsTheYearFromRoshHaShanah) {
    WindowBench bench(Language::english);
    bench.show_hebrew_month(5750, 0);
    open_holidays(bench);
    expect_golden_box(bench, HOLIDAYS_BOX, "holidays_window_5750_hebrew_view_en");
    for (const Line& l : {Line{0, "Rosh HaShanah", " 1", "Tishre", "Sha, Sep 30, 1989"},
                          Line{1, "Yom Kippur", "10", "Tishre", "Mon, Oct  9, 1989"},
                          Line{5, "Hanukkah", "25", "Kislev", "Sha, Dec 23, 1989"},
                          Line{6, "Tu B'Shvat", "15", "Shvat", "Sha, Feb 10, 1990"},
                          Line{11, "Tisha B'Av", " 9", "Av", "Tue, Jul 31, 1990"}})
        expect_line(bench, l);
    // 13 interior rows, 12 lines: the postponed fast of Av takes none.
    EXPECT_EQ(line_part(bench, 12, 0, 44), std::string(44, ' '));
}

TEST(HolidaysWindow, HebrewViewOf5750InHebrewOrientation) {
    WindowBench bench(Language::hebrew);
    bench.show_hebrew_month(5750, 0);
    open_holidays(bench);
    expect_golden_box(bench, HOLIDAYS_BOX, "holidays_window_5750_hebrew_view_he");
    // The Hebrew name ends in column 11; dates stay English.
    EXPECT_EQ(line_part(bench, 0, 0, 12), hebrew("ראש השנה", 12).view());
    EXPECT_EQ(line_part(bench, 0, 19, 4), hebrew("תשרי").view());
    EXPECT_EQ(line_part(bench, 0, 27, 17), "Sha, Sep 30, 1989");
}

// November 1989 lies after 1 Tishre 5750: the list is the civil year 1990.
TEST(HolidaysWindow, CivilViewOfNovember1989ListsTheCivilYear1990) {
    for (const Language language : {Language::english, Language::hebrew}) {
        WindowBench bench(language);
        bench.show_civil_month(1989, 11);
        ASSERT_EQ(bench.program.context.hebrew_year, 5750);
        open_holidays(bench);
        const bool he = language == Language::hebrew;
        expect_golden_box(
            bench, HOLIDAYS_BOX,
            he ? "holidays_window_nov1989_civil_view_he" : "holidays_window_nov1989_civil_view_en");
        if (he) continue;
        for (const Line& l : {Line{0, "Tu B'Shvat", "15", "Shvat", "Sha, Feb 10, 1990"},
                              Line{5, "Tisha B'Av", " 9", "Av", "Tue, Jul 31, 1990"},
                              Line{6, "Rosh HaShanah", " 1", "Tishre", "Thu, Sep 20, 1990"},
                              Line{11, "Hanukkah", "25", "Kislev", "Wed, Dec 12, 1990"}})
            expect_line(bench, l);
    }
}

// A 13-month year: Purim in Adar II, Pesach still named Nissan.
TEST(HolidaysWindow, LeapYearPutsPurimInAdarII) {
    for (const Language language : {Language::english, Language::hebrew}) {
        WindowBench bench(language);
        bench.show_hebrew_month(5784, 0);
        open_holidays(bench);
        const bool he = language == Language::hebrew;
        expect_golden_box(
            bench, HOLIDAYS_BOX,
            he ? "holidays_window_5784_hebrew_view_he" : "holidays_window_5784_hebrew_view_en");
        if (he) {
            EXPECT_EQ(line_part(bench, 7, 19, 5), hebrew("אדר ב").view());
            EXPECT_EQ(line_part(bench, 8, 19, 4), hebrew("ניסן").view());
            continue;
        }
        expect_line(bench, {7, "Purim", "14", "Adar II", "Sun, Mar 24, 2024"});
        expect_line(bench, {8, "Pesach", "15", "Nissan", "Tue, Apr 23, 2024"});
        expect_line(bench, {10, "Shavuot", " 6", "Sivan", "Wed, Jun 12, 2024"});
    }
}

// 9 Av 5779 (10 August 2019) is a Saturday: the window lists it there all the same.
TEST(HolidaysWindow, FastOfAvOnASabbathIsListedOnTheNinth) {
    WindowBench bench(Language::english);
    bench.show_hebrew_month(5779, 0);
    open_holidays(bench);
    expect_line(bench, {11, "Tisha B'Av", " 9", "Av", "Sha, Aug 10, 2019"});
}

// The Hebrew years just outside the table of new-year dates, reached at the
// two ends of the range: Elul 5586 (Hebrew view) lists 5586, January 2206
// (civil view) lists the autumn festivals of 5967.
TEST(HolidaysWindow, YearsJustOutsideTheTableHaveTheirTrueDates) {
    {
        WindowBench bench(Language::english);
        bench.show_hebrew_month(5587, 0);
        step_hebrew_month_back(bench.program.context, bench.program.env());
        bench.program.draw_shown_month();
        ASSERT_EQ(bench.program.context.hebrew_year, 5586);
        open_holidays(bench);
        expect_line(bench, {0, "Rosh HaShanah", " 1", "Tishre", "Tue, Sep 13, 1825"});
        expect_line(bench, {11, "Tisha B'Av", " 9", "Av", "Sha, Aug 12, 1826"});
    }
    {
        WindowBench bench(Language::english);
        bench.show_civil_month(2205, 12);
        step_civil_month_forward(bench.program.context, bench.program.env());
        bench.program.draw_shown_month();
        ASSERT_EQ(bench.program.context.hebrew_year, 5966);
        open_holidays(bench);
        expect_line(bench, {6, "Rosh HaShanah", " 1", "Tishre", "Sha, Oct  4, 2206"});
        expect_line(bench, {11, "Hanukkah", "25", "Kislev", "Sha, Dec 27, 2206"});
    }
}

// Display 0 writes nothing, reads no key and still leaves the weekday of
// 6 Sivan of the year: Monday in 5785 (2 June 2025), Wednesday in 5784.
TEST(HolidaysWindow, SilentUseReturnsTheShavuotWeekdayAndDrawsNothing) {
    for (const ViewMode view : {ViewMode::civil, ViewMode::hebrew}) {
        for (const auto& [year, weekday] : {std::pair<int16_t, int16_t>{5785, 2}, {5784, 4}}) {
            WindowBench bench(Language::english, view, {KeyWord::ESC});
            bench.show_hebrew_month(year, 0);
            bench.program.state.view_mode = view;
            const Screen before = bench.program.platform.screen;
            const int16_t got = test_support::open_holidays(
                bench.program, year, 0, bench.program.context.slot[1].month_lengths,
                bench.program.context.slot[2].month_lengths);
            EXPECT_EQ(got, weekday) << year;
            EXPECT_EQ(bench.program.platform.screen, before) << year;
            EXPECT_EQ(bench.backend.keys_read(), 0U) << year;
        }
    }
}

}  // namespace
}  // namespace orv::test_support
