// The statistics window (F5): layout in both orientations, the year type
// computed from the Tishre molad whatever month is shown, and agreement with
// the calendar core for every year the window can show.
#include "stats/statistics_window.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/hebrew_text.h"
#include "calendar/hebrew_year.h"
#include "calendar/names.h"
#include "tests/support/window_fixture.h"

namespace orv::test_support {
namespace {

constexpr Box STATISTICS_BOX{5, 15, 18, 46};

// Interior row `row`, columns from..from+count-1, as bytes.
std::string part(const WindowBench& bench, int16_t row, int16_t from, int16_t count) {
    return screen_bytes(bench.screen(), static_cast<int16_t>(6 + row),
                        static_cast<int16_t>(16 + from), count);
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

void open_statistics(WindowBench& bench) {
    ASSERT_TRUE(bench.run_to_key_wait([&] { test_support::open_statistics(bench.program); }))
        << "the window did not wait for a key";
}

TEST(StatisticsWindow, CompleteYear5785) {
    WindowBench bench(Language::english);
    bench.show_hebrew_month(5785, 0);
    open_statistics(bench);
    expect_golden_box(bench, STATISTICS_BOX, "statistics_window_5785_en");
    EXPECT_EQ(part(bench, 1, 35, 4), "5785");
    EXPECT_EQ(part(bench, 3, 31, 13), "Complete yr  ");
    EXPECT_EQ(part(bench, 5, 31, 13), "355 days/yr  ");
    EXPECT_EQ(part(bench, 3, 0, 30), "Tishre       Thursday  9  391 ");
    EXPECT_EQ(part(bench, 12, 0, 30), "Tammuz       Thursday  3 1048 ");
    // Twelve months fill rows 3..14; row 15 holds only the vertical line.
    EXPECT_EQ(part(bench, 15, 0, 44), std::string(30, ' ') + "\xB3" + std::string(13, ' '));
    EXPECT_EQ(part(bench, 2, 28, 5), "\xC4\xC4\xC5\xC4\xC4");
}

TEST(StatisticsWindow, DeficientLeapYear5784) {
    WindowBench bench(Language::english);
    bench.show_hebrew_month(5784, 0);
    open_statistics(bench);
    expect_golden_box(bench, STATISTICS_BOX, "statistics_window_5784_en");
    EXPECT_EQ(part(bench, 3, 31, 13), "Deficient yr ");
    EXPECT_EQ(part(bench, 5, 31, 13), "383 days/yr  ");
    EXPECT_EQ(part(bench, 3, 0, 29), "Tishre         Friday 11  882");
    EXPECT_EQ(part(bench, 8, 0, 29), "Adar I        Shabbat  3  527");
    EXPECT_EQ(part(bench, 9, 0, 29), "Adar II        Sunday 16  240");
    EXPECT_EQ(part(bench, 15, 0, 4), "Elul");
}

TEST(StatisticsWindow, HebrewOrientation) {
    for (const int16_t year : {5784, 5785}) {
        WindowBench bench(Language::hebrew);
        bench.show_hebrew_month(year, 0);
        open_statistics(bench);
        expect_golden_box(bench, STATISTICS_BOX,
                          "statistics_window_" + std::to_string(year) + "_he");
        EXPECT_EQ(part(bench, 0, 18, 5), hebrew("מולד:").view());
        EXPECT_EQ(part(bench, 1, 35, 4), std::to_string(year));
        if (year == 5785) {
            EXPECT_EQ(part(bench, 3, 31, 10),
                      std::string(hebrew("מלאה", 6).view()) + " " + hebrew("שנה").c_str());
            EXPECT_EQ(part(bench, 5, 31, 13), std::string(hebrew("ימים לשנה").view()) + " 355");
            continue;
        }
        EXPECT_EQ(part(bench, 3, 31, 10),
                  std::string(hebrew("חסרה", 6).view()) + " " + hebrew("שנה").c_str());
        // Adar I's molad is on Shabbat, Adar II's on Sunday: the weekday
        // field (columns 8..14) right-aligns the Hebrew names.
        EXPECT_EQ(part(bench, 8, 0, 23), std::string(hebrew("אדר א", 7).view()) + " " +
                                             hebrew("שבת", 7).c_str() + "  3  527");
        EXPECT_EQ(part(bench, 9, 8, 7), hebrew("יום א'", 7).view());
    }
}

// Slot 1's stored new-year weekday follows the shown month in the Hebrew
// view (Adar 5785 begins on a Saturday) and is left over from the walk in the
// civil view: the type must come from the Tishre molad all the same.
TEST(StatisticsWindow, YearTypeDoesNotDependOnTheMonthShown) {
    {
        WindowBench bench(Language::english);
        bench.show_hebrew_month(5785, 5);
        ASSERT_NE(bench.program.context.slot[1].new_year_weekday, 5);
        open_statistics(bench);
        EXPECT_EQ(part(bench, 3, 31, 12), "Complete yr ");
    }
    {
        WindowBench bench(Language::english);
        bench.show_civil_month(2025, 6);
        ASSERT_EQ(bench.program.context.hebrew_year, 5785);
        open_statistics(bench);
        EXPECT_EQ(part(bench, 3, 31, 12), "Complete yr ");
        EXPECT_EQ(part(bench, 5, 31, 3), "355");
    }
}

// Weekday 1..7 whose English name is `name`, or 0.
int16_t weekday_named(const std::string& name) {
    for (int16_t w = 1; w <= 7; ++w)
        if (name == WEEKDAY_NAMES[static_cast<std::size_t>(w)]) return w;
    return 0;
}

// Every year the window can show, reached as the program reaches it: set up
// from the year (5587..5965) or stepped to from the neighbour (Elul 5586,
// Tishre 5966). The figures read off the screen agree with the core.
TEST(StatisticsWindow, AgreesWithTheCoreForEveryYear) {
    static constexpr std::array<const char*, 3> TYPE_WORDS = {"Deficient yr", "Regular yr",
                                                              "Complete yr"};
    for (int16_t year = 5586; year <= 5966; ++year) {
        SCOPED_TRACE(year);
        WindowBench bench(Language::english);
        if (year == 5586) {
            bench.show_hebrew_month(5587, 0);
            step_hebrew_month_back(bench.program.context, bench.program.env());
            bench.program.draw_shown_month();
        } else if (year == 5966) {
            bench.show_hebrew_month(5965, static_cast<int16_t>(months_in_year(5965) - 1));
            step_hebrew_month_forward(bench.program.context, bench.program.env());
            bench.program.draw_shown_month();
        } else {
            bench.show_hebrew_month(year, 0);
        }
        ASSERT_EQ(bench.program.context.hebrew_year, year);
        open_statistics(bench);

        const YearFacts facts = compute_year_facts(year);
        const HebrewYearData& d = facts.data;
        EXPECT_EQ(trimmed(part(bench, 1, 31, 13)), std::to_string(year));
        EXPECT_EQ(trimmed(part(bench, 3, 31, 13)),
                  TYPE_WORDS[static_cast<std::size_t>(d.year_type + 1)]);
        EXPECT_EQ(trimmed(part(bench, 5, 31, 13)), std::to_string(facts.days) + " days/yr");
        for (int16_t i = 0; i < 13; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const auto row = static_cast<int16_t>(3 + i);
            if (i >= d.month_count) {
                EXPECT_EQ(trimmed(part(bench, row, 0, 30)), "") << "row " << row;
                continue;
            }
            EXPECT_EQ(trimmed(part(bench, row, 0, 10)),
                      hebrew_month_name(static_cast<int16_t>(i + 1), d.month_count));
            EXPECT_EQ(weekday_named(trimmed(part(bench, row, 11, 10))), d.molad_day[k]);
            EXPECT_EQ(std::stoi(part(bench, row, 22, 2)), d.molad_hour[k]);
            EXPECT_EQ(std::stoi(part(bench, row, 25, 4)), d.molad_part[k]);
        }
        if (::testing::Test::HasFailure()) return;  // one failing year is enough to read
    }
}

}  // namespace
}  // namespace orv::test_support
