// The civil date of every Hebrew new year: worked examples, the table's ends
// and its agreement with the day-count method and with std::chrono.
#include "calendar/civil_calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

#include "calendar/hebrew_year.h"

namespace orv {

// Found by argument lookup from gtest's printers, so outside the unnamed namespace.
std::ostream& operator<<(std::ostream& os, const CivilDate& d) {
    return os << d.year << "-" << d.month << "-" << d.day;
}

namespace {

using namespace std::chrono;

// Weekday 1..7 (1 = Sunday) of a civil date by std::chrono.
int16_t chrono_weekday(const CivilDate& d) {
    const sys_days days{year{d.year} / month{static_cast<unsigned>(d.month)} /
                        day{static_cast<unsigned>(d.day)}};
    return static_cast<int16_t>(weekday{days}.c_encoding() + 1);
}

struct NewYearRow {
    int16_t hebrew_year;
    CivilDate date;
    int16_t weekday;
    DeficientComplete earlier;
};

std::ostream& operator<<(std::ostream& os, const NewYearRow& r) {
    return os << "Hebrew year " << r.hebrew_year << " (" << r.date << ")";
}

class NewYearDates : public testing::TestWithParam<NewYearRow> {};

TEST_P(NewYearDates, TableDateWeekdayAndEarlierYears) {
    const NewYearRow& r = GetParam();
    EXPECT_EQ(civil_new_year_date(r.hebrew_year), r.date);
    EXPECT_EQ(chrono_weekday(r.date), r.weekday);
    const DeficientComplete dc = count_deficient_complete(r.hebrew_year);
    EXPECT_EQ(dc.deficient, r.earlier.deficient);
    EXPECT_EQ(dc.complete, r.earlier.complete);
}

INSTANTIATE_TEST_SUITE_P(Years, NewYearDates,
                         testing::Values(NewYearRow{5760, {1999, 9, 11}, 7, {0, 1}},
                                         NewYearRow{5785, {2024, 10, 3}, 5, {3, 3}},
                                         NewYearRow{5786, {2025, 9, 23}, 3, {3, 4}},
                                         // The ends of the table, and first years of a cycle.
                                         NewYearRow{5587, {1826, 10, 2}, 2, {0, 0}},
                                         NewYearRow{5625, {1864, 10, 1}, 7, {0, 0}},
                                         NewYearRow{5777, {2016, 10, 3}, 2, {0, 0}},
                                         NewYearRow{5796, {2035, 10, 4}, 5, {0, 0}},
                                         NewYearRow{5948, {2187, 10, 4}, 5, {0, 0}},
                                         NewYearRow{5966, {2205, 9, 16}, 2, {4, 8}}),
                         [](const testing::TestParamInfo<NewYearRow>& row) {
                             return std::to_string(row.param.hebrew_year);
                         });

TEST(CycleEntry, OnlyInsideTheTable) {
    EXPECT_FALSE(find_cycle_entry(5586));
    EXPECT_FALSE(find_cycle_entry(5967));
    EXPECT_FALSE(civil_new_year_date_from_table(5586));
    EXPECT_FALSE(civil_new_year_date_from_table(5967));
    const auto first = find_cycle_entry(5587);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->civil_year, 1826);
    EXPECT_EQ(first->day, 2);
    const auto last = find_cycle_entry(5966);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->civil_year, 1826 + 19 * 19);
    EXPECT_EQ(last->day, 4);
    const auto cycle_end = find_cycle_entry(5605);  // last year of the first cycle
    ASSERT_TRUE(cycle_end);
    EXPECT_EQ(cycle_end->civil_year, 1826);
}

TEST(CivilLeapYear, CenturyRule) {
    EXPECT_EQ(is_civil_leap_year(1900), 0);
    EXPECT_EQ(is_civil_leap_year(2000), 1);
    EXPECT_EQ(is_civil_leap_year(2024), 1);
    EXPECT_EQ(is_civil_leap_year(2100), 0);
    EXPECT_EQ(is_civil_leap_year(2023), 0);
    EXPECT_EQ(civil_month_length(2, 1900), 28);
    EXPECT_EQ(civil_month_length(2, 2000), 29);
    EXPECT_EQ(civil_month_length(12, 2000), 31);
}

// Every year of the table: the two methods give one date, in 5 September ..
// 5 October of civil year H - 3761, on the weekday of the postponement rules;
// the extremes are reached.
TEST(CivilNewYearSweep, TableAgreesWithDayCount) {
    int earliest = 100, latest = 0;  // day of the year-relative window, 1 = 1 September
    for (int16_t h = TABLE_FIRST_YEAR; h <= TABLE_LAST_YEAR; ++h) {
        const auto table = civil_new_year_date_from_table(h);
        ASSERT_TRUE(table) << h;
        const CivilDate epoch = civil_new_year_date_from_epoch(h);
        ASSERT_EQ(*table, epoch) << "Hebrew year " << h;
        EXPECT_EQ(table->year, h - 3761) << h;
        const int at = table->month == 9 ? table->day : 30 + table->day;
        ASSERT_EQ(table->month == 9 || table->month == 10, true) << h;
        earliest = std::min(earliest, at);
        latest = std::max(latest, at);
    }
    EXPECT_EQ(earliest, 5);     // 5 September
    EXPECT_EQ(latest, 30 + 5);  // 5 October
}

// The day-count method over 5500..6200: weekdays by std::chrono equal the
// postponement rules, and consecutive new years lie a year's length apart.
TEST(CivilNewYearSweep, DayCountMatchesChrono) {
    for (int16_t h = 5500; h <= 6200; ++h) {
        const CivilDate d = civil_new_year_date_from_epoch(h);
        HebrewYearData data;
        compute_molads(h, data);
        ASSERT_EQ(chrono_weekday(d), new_year_weekday_of(data)) << "Hebrew year " << h << " " << d;
        const CivilDate next = civil_new_year_date_from_epoch(static_cast<int16_t>(h + 1));
        const auto gap = sys_days{year{next.year} / next.month / next.day} -
                         sys_days{year{d.year} / d.month / d.day};
        ASSERT_EQ(gap.count(), compute_year_facts(h).days) << "Hebrew year " << h;
        ASSERT_EQ(civil_new_year_date(h), d) << h;
    }
}

}  // namespace
}  // namespace orv
