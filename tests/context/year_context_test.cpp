// Known positions of the year context: set-ups, steps across months and
// years, the month each leaves to be shown, and the schedules carried across
// a year change.
#include "context/year_context.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "context/month_cells.h"
#include "context_checks.h"

namespace orv {
namespace {

using test_support::civil_context;
using test_support::hebrew_context;
using test_support::Position;
using test_support::position_of;
using test_support::YearOracle;

constexpr StepEnv CIVIL_ENV{ViewMode::civil};
constexpr StepEnv HEBREW_ENV{ViewMode::hebrew};

struct CivilSetupRow {
    int16_t civil_year;
    int16_t hebrew_year, hebrew_month, hebrew_day, first_weekday;
};

std::ostream& operator<<(std::ostream& os, const CivilSetupRow& r) {
    return os << "January 1, " << r.civil_year;
}

class CivilSetup : public testing::TestWithParam<CivilSetupRow> {};

TEST_P(CivilSetup, PositionsOnJanuaryFirst) {
    const CivilSetupRow& r = GetParam();
    const YearContext c = civil_context(r.civil_year, CIVIL_ENV);
    EXPECT_EQ(c.hebrew_year, r.hebrew_year);
    EXPECT_EQ(c.hebrew_month, r.hebrew_month);
    EXPECT_EQ(c.hebrew_day, r.hebrew_day);
    EXPECT_EQ(c.civil_first_weekday, r.first_weekday);
    EXPECT_EQ(c.civil_year, r.civil_year);
    EXPECT_EQ(c.civil_month, 1);
    EXPECT_EQ(c.civil_day, 1);
    YearOracle oracle;
    EXPECT_TRUE(test_support::slots_describe_their_years(c, oracle));
}

INSTANTIATE_TEST_SUITE_P(
    Years, CivilSetup,
    testing::Values(CivilSetupRow{2000, 5760, 3, 23, 7},  // 23 Tevet, a Shabbat
                    CivilSetupRow{2024, 5784, 3, 20, 2},  // walk stops at Shvat, 11 January
                    CivilSetupRow{2025, 5785, 3, 1, 4},   // Tevet begins on January 1
                    CivilSetupRow{1827, 5587, 3, 2, 2},   // first year of entry
                    CivilSetupRow{2205, 5965, 3, 8, 3},   // last year of entry
                    // Clock years outside the table: the day-count new year.
                    CivilSetupRow{1970, 5730, 3, 23, 5}, CivilSetupRow{2300, 6060, 3, 9, 2}));

// January 1 is the first day of a Hebrew month in exactly these years.
TEST(CivilSetup, JanuaryFirstOnAMonthsFirstDay) {
    const std::set<int16_t> listed = {1854, 1881, 1892, 1900, 1911, 1922, 1930, 1960, 2006, 2025,
                                      2033, 2036, 2044, 2055, 2071, 2112, 2158, 2177, 2188};
    std::set<int16_t> found;
    for (int16_t y = 1827; y <= 2205; ++y) {
        const YearContext c = civil_context(y, CIVIL_ENV);
        if (c.hebrew_day == 1) found.insert(y);
    }
    EXPECT_EQ(found, listed);
}

TEST(HebrewSetup, PositionsOnFirstTishre) {
    const YearContext c = hebrew_context(5785, HEBREW_ENV);
    EXPECT_EQ(position_of(c).hebrew_month, 0);
    EXPECT_EQ(c.civil_year, 2024);
    EXPECT_EQ(c.civil_month, 10);
    EXPECT_EQ(c.civil_day, 3);
    EXPECT_EQ(c.slot[1].new_year_weekday, 5);
}

// A civil step's Hebrew day and weekday of the 1st around the leap day.
struct FebruaryRow {
    int16_t civil_year;
    int16_t feb_hebrew_month, feb_hebrew_day, feb_weekday;
    int16_t mar_hebrew_month, mar_hebrew_day, mar_weekday;
};

std::ostream& operator<<(std::ostream& os, const FebruaryRow& r) {
    return os << "February " << r.civil_year;
}

class LeapFebruary : public testing::TestWithParam<FebruaryRow> {};

TEST_P(LeapFebruary, StepIntoMarchAndBack) {
    const FebruaryRow& r = GetParam();
    YearContext c = civil_context(r.civil_year, CIVIL_ENV);
    step_civil_month_forward(c, CIVIL_ENV);
    const Position february = position_of(c);
    EXPECT_EQ(c.hebrew_month, r.feb_hebrew_month);
    EXPECT_EQ(c.hebrew_day, r.feb_hebrew_day);
    EXPECT_EQ(c.civil_first_weekday, r.feb_weekday);
    step_civil_month_forward(c, CIVIL_ENV);
    EXPECT_EQ(c.civil_month, 3);
    EXPECT_EQ(c.hebrew_month, r.mar_hebrew_month);
    EXPECT_EQ(c.hebrew_day, r.mar_hebrew_day);
    EXPECT_EQ(c.civil_first_weekday, r.mar_weekday);
    step_civil_month_back(c, CIVIL_ENV);
    EXPECT_EQ(position_of(c), february);
}

INSTANTIATE_TEST_SUITE_P(
    Years, LeapFebruary,
    testing::Values(FebruaryRow{2024, 4, 22, 5, 5, 21, 6},    // 29 days: weekday moves by one
                    FebruaryRow{1900, 5, 2, 5, 5, 30, 5},     // not leap: 28 days, same weekday
                    FebruaryRow{2000, 4, 25, 3, 5, 24, 4}));  // leap century

// November 1, 2024 is 30 Tishre 5785: the step crosses a Hebrew new year, keeps
// the schedule left as the previous one and builds the new year's.
TEST(CivilStep, OctoberToNovember2024CrossesIntoTheNewYear) {
    YearContext c = civil_context(2024, CIVIL_ENV);
    prepare_year_schedules(c, CIVIL_ENV);
    for (int i = 0; i < 9; ++i) step_civil_month_forward(c, CIVIL_ENV);
    ASSERT_EQ(c.civil_month, 10);
    EXPECT_EQ(c.hebrew_year, 5784);
    EXPECT_EQ(c.hebrew_month, 12);  // 28 Elul
    EXPECT_EQ(c.hebrew_day, 28);
    EXPECT_EQ(c.civil_first_weekday, 3);

    // A marker shows that the schedule itself is copied, whatever it holds.
    c.schedule_current[3] = ParshaEntry{7, 19, Reading::weekly(59)};
    const ParshaSchedule before = c.schedule_current;
    c.shavuot_weekday_current = 6;
    step_civil_month_forward(c, CIVIL_ENV);
    EXPECT_EQ(c.hebrew_year, 5785);
    EXPECT_EQ(c.hebrew_month, 0);
    EXPECT_EQ(c.hebrew_day, 30);
    EXPECT_EQ(c.civil_first_weekday, 6);
    EXPECT_TRUE(test_support::same_schedule(c.schedule_previous, before));
    EXPECT_EQ(c.shavuot_weekday_previous, 6);
    YearOracle oracle;
    EXPECT_EQ(c.shavuot_weekday_current, oracle.shavuot_weekday(5785, ViewMode::civil));
    EXPECT_TRUE(
        test_support::same_schedule(c.schedule_current, oracle.schedule(5785, ViewMode::civil)));
    EXPECT_TRUE(test_support::slots_describe_their_years(c, oracle));
    EXPECT_EQ(c.slot[1].new_year_weekday, 5);  // set afresh by the year change

    // Back into 5784: the copy returns and 5783's schedule is rebuilt.
    step_civil_month_back(c, CIVIL_ENV);
    EXPECT_EQ(c.hebrew_year, 5784);
    EXPECT_EQ(c.hebrew_month, 12);
    EXPECT_EQ(c.hebrew_day, 28);
    EXPECT_TRUE(test_support::same_schedule(c.schedule_current, before));
    EXPECT_EQ(c.shavuot_weekday_current, 6);
    EXPECT_EQ(c.shavuot_weekday_previous, oracle.shavuot_weekday(5783, ViewMode::civil));
    EXPECT_TRUE(
        test_support::same_schedule(c.schedule_previous, oracle.schedule(5783, ViewMode::civil)));
    EXPECT_TRUE(test_support::slots_describe_their_years(c, oracle));
}

TEST(HebrewStep, Elul5784AndTishre5785) {
    YearContext c = hebrew_context(5784, HEBREW_ENV);
    prepare_year_schedules(c, HEBREW_ENV);
    for (int i = 0; i < 12; ++i) step_hebrew_month_forward(c, HEBREW_ENV);
    ASSERT_EQ(c.hebrew_month, 12);  // Elul of a 13-month year
    EXPECT_EQ((Position{5784, 12, 2024, 9, 4, c.hebrew_day, c.civil_first_weekday, 4}),
              position_of(c));
    const ParshaSchedule before = c.schedule_current;

    step_hebrew_month_forward(c, HEBREW_ENV);
    EXPECT_EQ((Position{5785, 0, 2024, 10, 3, c.hebrew_day, c.civil_first_weekday, 5}),
              position_of(c));
    YearOracle oracle;
    EXPECT_TRUE(test_support::slots_describe_their_years(c, oracle));
    EXPECT_TRUE(test_support::same_schedule(c.schedule_previous, before));
    EXPECT_TRUE(
        test_support::same_schedule(c.schedule_current, oracle.schedule(5785, ViewMode::hebrew)));

    step_hebrew_month_back(c, HEBREW_ENV);
    EXPECT_EQ((Position{5784, 12, 2024, 9, 4, c.hebrew_day, c.civil_first_weekday, 4}),
              position_of(c));
    EXPECT_TRUE(test_support::slots_describe_their_years(c, oracle));
    EXPECT_TRUE(test_support::same_schedule(c.schedule_current, before));
    EXPECT_TRUE(
        test_support::same_schedule(c.schedule_previous, oracle.schedule(5783, ViewMode::hebrew)));
}

// Shvat 5614 begins on Monday 30 January 1854 and Adar on 1 March: the step
// back from Adar passes through February into January.
TEST(HebrewStep, BackFromAdarTwoCivilMonths) {
    YearContext c = hebrew_context(5614, HEBREW_ENV);
    for (int i = 0; i < 5; ++i) step_hebrew_month_forward(c, HEBREW_ENV);
    EXPECT_EQ((Position{5614, 5, 1854, 3, 1, c.hebrew_day, c.civil_first_weekday, 4}),
              position_of(c));
    step_hebrew_month_back(c, HEBREW_ENV);
    EXPECT_EQ((Position{5614, 4, 1854, 1, 30, c.hebrew_day, c.civil_first_weekday, 2}),
              position_of(c));
}

// A month that begins on 30 or 31 January and ends with February: Shvat, or
// Adar I of a 13-month year. Each step back into it passes two civil months.
TEST(HebrewStep, YearsWithAStepBackOfTwoCivilMonths) {
    std::set<int16_t> found;
    for (int16_t y = 5587; y <= 5965; ++y) {
        YearContext c = hebrew_context(y, HEBREW_ENV);
        for (int i = 0; i < 7; ++i) step_hebrew_month_forward(c, HEBREW_ENV);
        while (c.hebrew_month > 4) {
            const int16_t month_before = c.civil_month;
            step_hebrew_month_back(c, HEBREW_ENV);
            if (month_before == 3 && c.civil_month == 1) found.insert(y);
        }
        ASSERT_EQ(c.hebrew_year, y);
    }
    EXPECT_EQ(found.size(), 22u);
    for (const int16_t y : {5595, 5614, 5641, 5660, 5709, 5766, 5785, 5937})
        EXPECT_TRUE(found.count(y)) << y;
}

// The month a set-up or step leaves the context on, as the grid and the
// header show it: where its grid begins and what its header names.
struct Shown {
    MonthStart start;
    MonthHeading heading;
    friend bool operator==(const Shown&, const Shown&) = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << "grid from cell " << s.start.start_cell << " month " << s.start.primary_month
              << " with " << s.start.secondary_day << "/" << s.start.secondary_month << ", header "
              << s.heading.primary_year << " " << s.heading.secondary_year << " "
              << s.heading.primary_month << " " << s.heading.secondary_month;
}

Shown shown(const YearContext& c, ViewMode view) {
    return Shown{month_start_of(c, view), month_heading_of(c, view)};
}

TEST(ShownMonth, CivilViewFollowsEachStep) {
    YearContext c;
    c.entered_civil_year = 2024;
    setup_from_civil_year(c, CIVIL_ENV);  // 1 January 2024: 20 Tevet, Monday
    EXPECT_EQ(shown(c, ViewMode::civil), (Shown{{2, 1, 20, 3}, {2024, 5784, 1, 4}}));
    step_civil_month_forward(c, CIVIL_ENV);  // 1 February 2024: 22 Shvat, Thursday
    EXPECT_EQ(shown(c, ViewMode::civil), (Shown{{5, 2, 22, 4}, {2024, 5784, 2, 5}}));
    step_civil_month_back(c, CIVIL_ENV);
    EXPECT_EQ(shown(c, ViewMode::civil), (Shown{{2, 1, 20, 3}, {2024, 5784, 1, 4}}));
    step_civil_month_back(c, CIVIL_ENV);  // 1 December 2023: 18 Kislev
    EXPECT_EQ(shown(c, ViewMode::civil), (Shown{{6, 12, 18, 2}, {2023, 5784, 12, 3}}));
}

TEST(ShownMonth, HebrewViewFollowsEachStep) {
    YearContext c;
    c.hebrew_year = 5785;
    setup_from_hebrew_year(c, HEBREW_ENV);  // 1 Tishre 5785: 3 October 2024, Thursday
    EXPECT_EQ(shown(c, ViewMode::hebrew), (Shown{{5, 0, 3, 10}, {5785, 2024, 1, 10}}));
    step_hebrew_month_forward(c, HEBREW_ENV);  // Cheshvan begins Shabbat 2 November
    EXPECT_EQ(shown(c, ViewMode::hebrew), (Shown{{7, 1, 2, 11}, {5785, 2024, 2, 11}}));
    step_hebrew_month_back(c, HEBREW_ENV);
    EXPECT_EQ(shown(c, ViewMode::hebrew), (Shown{{5, 0, 3, 10}, {5785, 2024, 1, 10}}));
}

// Before a set-up of its kind every step leaves the context as it was.
TEST(BeforeSetup, StepsChangeNothing) {
    for (const ViewMode view : {ViewMode::civil, ViewMode::hebrew}) {
        const StepEnv env{view};
        YearContext c;
        step_civil_month_forward(c, env);
        step_civil_month_back(c, env);
        step_hebrew_month_forward(c, env);
        step_hebrew_month_back(c, env);
        EXPECT_EQ(position_of(c), position_of(YearContext{}));
        EXPECT_EQ(c.slot[1].month_count, 0);
        EXPECT_EQ(c.entered_civil_year, 0);
    }

    // A Hebrew set-up alone does not enable the civil steps.
    YearContext h = hebrew_context(5785, HEBREW_ENV);
    const Position before = position_of(h);
    step_civil_month_forward(h, CIVIL_ENV);
    step_civil_month_back(h, CIVIL_ENV);
    EXPECT_EQ(position_of(h), before);
}

// The set-up of the view, the Shavuot weekdays and both schedules.
TEST(PrepareYearSchedules, BothViews) {
    YearOracle oracle;
    for (const StepEnv& env : {CIVIL_ENV, HEBREW_ENV}) {
        YearContext c;
        c.entered_civil_year = 2025;
        c.hebrew_year = 5786;
        // The schedules are rebuilt from nothing: start from a stale marker.
        const Reading stale = Reading::weekly(59);
        c.schedule_current[0] = ParshaEntry{1, 1, stale};
        c.schedule_previous[0] = ParshaEntry{1, 1, stale};
        prepare_year_schedules(c, env);
        const int16_t year = env.view_mode == ViewMode::civil ? 5785 : 5786;
        EXPECT_EQ(c.hebrew_year, year);
        if (env.view_mode == ViewMode::civil) {
            EXPECT_EQ(position_of(c), position_of(civil_context(2025, env)));
        } else {
            EXPECT_EQ(position_of(c), position_of(hebrew_context(5786, env)));
        }
        EXPECT_EQ(c.shavuot_weekday_previous,
                  oracle.shavuot_weekday(static_cast<int16_t>(year - 1), env.view_mode));
        EXPECT_EQ(c.shavuot_weekday_current, oracle.shavuot_weekday(year, env.view_mode));
        YearOracle view_oracle;
        EXPECT_TRUE(test_support::same_schedule(
            c.schedule_previous,
            view_oracle.schedule(static_cast<int16_t>(year - 1), env.view_mode)));
        EXPECT_TRUE(test_support::same_schedule(c.schedule_current,
                                                view_oracle.schedule(year, env.view_mode)));
    }
}

}  // namespace
}  // namespace orv
