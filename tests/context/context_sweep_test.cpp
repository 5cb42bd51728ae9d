// Sweeps over the whole reachable range: every Hebrew year's new year and
// length, every civil month and every Hebrew month reached by steps, checked
// against std::chrono and against the year arithmetic taken one year at a time;
// and round trips of a year of steps.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "context/year_context.h"
#include "context_checks.h"

namespace orv {
namespace {

using namespace test_support;

constexpr StepEnv CIVIL_ENV{ViewMode::civil};
constexpr StepEnv HEBREW_ENV{ViewMode::hebrew};

// 5585..5968: the years the slots can hold.
TEST(YearSweep, NewYearWeekdayTypeAndLength) {
    for (int16_t y = 5585; y <= 5968; ++y) {
        const YearFacts f = compute_year_facts(y);
        const CivilDate date = civil_new_year_date(y);
        ASSERT_EQ(chrono_weekday(days_of(date)), f.data.new_year_weekday) << "Hebrew year " << y;
        ASSERT_EQ(date.year, y - 3761) << y;
        const int16_t base = f.data.month_count == 13 ? 384 : 354;
        ASSERT_EQ(f.days, base + f.data.year_type) << "Hebrew year " << y;
        ASSERT_TRUE(f.data.year_type >= -1 && f.data.year_type <= 1) << y;
        const auto gap = days_of(civil_new_year_date(static_cast<int16_t>(y + 1))) - days_of(date);
        ASSERT_EQ(gap.count(), f.days) << "Hebrew year " << y;
        // The next year's Tishre molad is one mean month after this year's
        // last molad.
        const std::size_t last = static_cast<std::size_t>(f.data.month_count - 1);
        int32_t day = f.data.molad_day[last] + MEAN_MONTH_DAYS;
        int32_t hour = f.data.molad_hour[last] + MEAN_MONTH_HOURS;
        int32_t parts = f.data.molad_part[last] + MEAN_MONTH_PARTS;
        normalise_molad(day, hour, parts);
        const HebrewYearData next = compute_year_facts(static_cast<int16_t>(y + 1)).data;
        ASSERT_EQ((Molad{static_cast<int16_t>(day), static_cast<int16_t>(hour),
                         static_cast<int16_t>(parts)}),
                  (Molad{next.molad_day[0], next.molad_hour[0], next.molad_part[0]}))
            << y;
    }
}

// The civil view: the 1st of the shown month is day hebrew_day of
// hebrew_month, counted from 1 Tishre by std::chrono, on civil_first_weekday.
::testing::AssertionResult civil_position_holds(const YearContext& c, YearOracle& oracle) {
    const auto first = days_of(c.civil_year, c.civil_month, 1);
    if (chrono_weekday(first) != c.civil_first_weekday)
        return ::testing::AssertionFailure() << "weekday of the 1st";
    const YearFacts& f = oracle.facts(c.hebrew_year);
    if (c.hebrew_month < 0 || c.hebrew_month >= f.data.month_count)
        return ::testing::AssertionFailure() << "month index";
    const int16_t length = f.data.month_lengths[static_cast<std::size_t>(c.hebrew_month)];
    if (c.hebrew_day < 1 || c.hebrew_day > length)
        return ::testing::AssertionFailure() << "day outside its month";
    int days = c.hebrew_day - 1;
    for (std::size_t i = 0; i < static_cast<std::size_t>(c.hebrew_month); ++i)
        days += f.data.month_lengths[i];
    if ((first - days_of(civil_new_year_date(c.hebrew_year))).count() != days)
        return ::testing::AssertionFailure() << "days since 1 Tishre";
    return slots_describe_their_years(c, oracle);
}

::testing::AssertionResult schedules_hold(const YearContext& c, YearOracle& oracle,
                                          const StepEnv& env) {
    const int16_t previous = static_cast<int16_t>(c.hebrew_year - 1);
    if (c.shavuot_weekday_current != oracle.shavuot_weekday(c.hebrew_year, env.view_mode) ||
        c.shavuot_weekday_previous != oracle.shavuot_weekday(previous, env.view_mode))
        return ::testing::AssertionFailure() << "Shavuot weekdays";
    auto r = same_schedule(c.schedule_current, oracle.schedule(c.hebrew_year, env.view_mode));
    if (!r) return r << " (current)";
    r = same_schedule(c.schedule_previous, oracle.schedule(previous, env.view_mode));
    if (!r) return r << " (previous)";
    return ::testing::AssertionSuccess();
}

using CivilKey = std::pair<int16_t, int16_t>;  // civil year, month

// December 1826 .. January 2206 by civil steps: forward from a set-up, back
// again, and each year's set-up lands where the walk does.
TEST(CivilSweep, EveryMonthOfTheRange) {
    YearOracle oracle;
    YearContext c;
    c.entered_civil_year = 1827;
    prepare_year_schedules(c, CIVIL_ENV);
    step_civil_month_back(c, CIVIL_ENV);
    ASSERT_EQ(c.civil_year, 1826);
    ASSERT_EQ(c.civil_month, 12);
    std::map<CivilKey, Position> forward;
    for (;;) {
        const Position p = position_of(c);
        ASSERT_TRUE(civil_position_holds(c, oracle)) << p;
        ASSERT_TRUE(schedules_hold(c, oracle, CIVIL_ENV)) << p;
        forward[{c.civil_year, c.civil_month}] = p;
        if (c.civil_year == 2206) break;
        step_civil_month_forward(c, CIVIL_ENV);
    }
    EXPECT_EQ(forward.size(), 2u + 12u * (2205 - 1827 + 1));

    for (;;) {
        step_civil_month_back(c, CIVIL_ENV);
        ASSERT_TRUE(schedules_hold(c, oracle, CIVIL_ENV)) << position_of(c);
        // The civil view does not read slot 1's weekday; the walks differ there.
        Position p = position_of(c);
        Position want = forward.at({c.civil_year, c.civil_month});
        p.slot1_weekday = want.slot1_weekday = 0;
        ASSERT_EQ(p, want);
        ASSERT_TRUE(slots_describe_their_years(c, oracle)) << p;
        if (c.civil_year == 1826) break;
    }

    for (int16_t y = 1827; y <= 2205; ++y) {
        const YearContext s = civil_context(y, CIVIL_ENV);
        Position p = position_of(s);
        Position want = forward.at({y, 1});
        p.slot1_weekday = want.slot1_weekday = 0;
        ASSERT_EQ(p, want) << "set-up for " << y;
    }
}

using HebrewKey = std::pair<int16_t, int16_t>;  // Hebrew year, month index

// Elul 5586 .. Tishre 5966 by Hebrew steps: the civil date of each 1st moves
// by exactly the month left, slot 1's weekday is that date's, and every
// Tishre falls on the new-year date.
TEST(HebrewSweep, EveryMonthOfTheRange) {
    YearOracle oracle;
    YearContext c;
    c.hebrew_year = 5587;
    prepare_year_schedules(c, HEBREW_ENV);
    step_hebrew_month_back(c, HEBREW_ENV);
    ASSERT_EQ(c.hebrew_year, 5586);
    ASSERT_EQ(c.hebrew_month, 12);  // 5586 has 13 months
    std::map<HebrewKey, Position> forward;
    std::vector<HebrewKey> order;
    for (bool first = true;; first = false) {
        const Position p = position_of(c);
        const auto date = days_of(c.civil_year, c.civil_month, c.civil_day);
        ASSERT_EQ(chrono_weekday(date), c.slot[1].new_year_weekday) << p;
        if (c.hebrew_month == 0) {
            ASSERT_EQ(date, days_of(civil_new_year_date(c.hebrew_year))) << p;
        }
        if (!first) {
            const Position& q = forward.at(order.back());
            const int16_t left = oracle.facts(q.hebrew_year)
                                     .data.month_lengths[static_cast<std::size_t>(q.hebrew_month)];
            ASSERT_EQ((date - days_of(q.civil_year, q.civil_month, q.civil_day)).count(), left)
                << p;
        }
        ASSERT_TRUE(slots_describe_their_years(c, oracle)) << p;
        ASSERT_TRUE(schedules_hold(c, oracle, HEBREW_ENV)) << p;
        forward[{c.hebrew_year, c.hebrew_month}] = p;
        order.push_back({c.hebrew_year, c.hebrew_month});
        if (c.hebrew_year == 5966) break;
        step_hebrew_month_forward(c, HEBREW_ENV);
    }
    EXPECT_EQ(order.front(), (HebrewKey{5586, 12}));
    EXPECT_EQ(order.back(), (HebrewKey{5966, 0}));

    for (;;) {
        step_hebrew_month_back(c, HEBREW_ENV);
        const Position p = position_of(c);
        ASSERT_EQ(p, forward.at({c.hebrew_year, c.hebrew_month}));
        ASSERT_TRUE(slots_describe_their_years(c, oracle)) << p;
        ASSERT_TRUE(schedules_hold(c, oracle, HEBREW_ENV)) << p;
        if (c.hebrew_year == 5586) break;
    }

    for (int16_t y = 5587; y <= 5965; ++y)
        ASSERT_EQ(position_of(hebrew_context(y, HEBREW_ENV)), forward.at({y, 0})) << y;
}

// A year of steps forward then back, and back then forward, restores the
// position, the slots and the schedules.
struct RoundTripRow {
    ViewMode view;
    int16_t year;  // civil year (civil view) or Hebrew year
};

std::ostream& operator<<(std::ostream& os, const RoundTripRow& r) {
    return os << (r.view == ViewMode::civil ? "civil " : "Hebrew ") << r.year;
}

class RoundTrip : public testing::TestWithParam<RoundTripRow> {};

// Entries 0..n-1 of two per-month arrays (a 12-month year leaves entry 12 stale).
::testing::AssertionResult same_months(const MonthArray& a, const MonthArray& b, int16_t n) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
        if (a[i] != b[i]) return ::testing::AssertionFailure() << "month " << i;
    return ::testing::AssertionSuccess();
}

// The civil view does not read slot 1's weekday, so it is compared only in the
// Hebrew view.
void expect_same_context(const YearContext& a, const YearContext& b, ViewMode view) {
    Position pa = position_of(a), pb = position_of(b);
    if (view == ViewMode::civil) pa.slot1_weekday = pb.slot1_weekday = 0;
    EXPECT_EQ(pa, pb);
    for (std::size_t k = 0; k < 4; ++k) {
        const int16_t n = b.slot[k].month_count;
        EXPECT_EQ(a.slot[k].month_count, n) << "slot " << k;
        EXPECT_EQ(a.slot[k].months_before, b.slot[k].months_before) << "slot " << k;
        EXPECT_EQ(a.slot[k].months_after, b.slot[k].months_after) << "slot " << k;
        EXPECT_TRUE(same_months(a.slot[k].molad_day, b.slot[k].molad_day, n)) << "slot " << k;
        EXPECT_TRUE(same_months(a.slot[k].molad_hour, b.slot[k].molad_hour, n)) << "slot " << k;
        EXPECT_TRUE(same_months(a.slot[k].molad_part, b.slot[k].molad_part, n)) << "slot " << k;
        if (k < 3) {
            EXPECT_TRUE(same_months(a.slot[k].month_lengths, b.slot[k].month_lengths, n))
                << "slot " << k;
        }
        if (k >= 2) {
            EXPECT_EQ(a.slot[k].new_year_weekday, b.slot[k].new_year_weekday) << "slot " << k;
        }
    }
    EXPECT_EQ(a.shavuot_weekday_previous, b.shavuot_weekday_previous);
    EXPECT_EQ(a.shavuot_weekday_current, b.shavuot_weekday_current);
    EXPECT_TRUE(same_schedule(a.schedule_previous, b.schedule_previous));
    EXPECT_TRUE(same_schedule(a.schedule_current, b.schedule_current));
}

TEST_P(RoundTrip, AYearForwardAndBack) {
    const RoundTripRow& r = GetParam();
    const StepEnv& env = r.view == ViewMode::civil ? CIVIL_ENV : HEBREW_ENV;
    YearContext start;
    if (r.view == ViewMode::civil)
        start.entered_civil_year = r.year;
    else
        start.hebrew_year = r.year;
    prepare_year_schedules(start, env);
    // Start part-way into the year so that the trips cross a new year.
    const auto forward =
        r.view == ViewMode::civil ? step_civil_month_forward : step_hebrew_month_forward;
    const auto back = r.view == ViewMode::civil ? step_civil_month_back : step_hebrew_month_back;
    const int steps = r.view == ViewMode::civil ? 12 : start.slot[1].month_count;
    for (const int offset : {0, 5}) {
        YearContext a = start;
        for (int i = 0; i < offset; ++i) forward(a, env);
        const YearContext before = a;
        for (int i = 0; i < steps; ++i) forward(a, env);
        for (int i = 0; i < steps; ++i) back(a, env);
        expect_same_context(a, before, r.view);
        for (int i = 0; i < steps; ++i) back(a, env);
        for (int i = 0; i < steps; ++i) forward(a, env);
        expect_same_context(a, before, r.view);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, RoundTrip,
    testing::Values(RoundTripRow{ViewMode::civil, 1827}, RoundTripRow{ViewMode::civil, 1900},
                    RoundTripRow{ViewMode::civil, 2000}, RoundTripRow{ViewMode::civil, 2024},
                    RoundTripRow{ViewMode::civil, 2204}, RoundTripRow{ViewMode::hebrew, 5587},
                    RoundTripRow{ViewMode::hebrew, 5784}, RoundTripRow{ViewMode::hebrew, 5785},
                    RoundTripRow{ViewMode::hebrew, 5964}));

}  // namespace
}  // namespace orv
