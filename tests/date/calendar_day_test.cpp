// The day count behind orv-date, over the whole civil range 0001..9999, and
// the calendar core's functions over the same wider range of Hebrew years.
#include "date/calendar_day.h"

#include <gtest/gtest.h>

#include <ostream>

#include "calendar/civil_calendar.h"

namespace orv::date {

// Day, month index (0 Tishre) and year.
std::ostream& operator<<(std::ostream& os, const HebrewDay& d) {
    return os << d.day << "/" << d.month << "/" << d.year;
}

namespace {

using namespace std::chrono;

// Every day of 0001-01-01..9999-12-31: the Hebrew date steps by one day at a
// time (the day within its month, or to day 1 of the next month, or to
// 1 Tishre of the next year), and converting back gives the same day; the
// weekday agrees with std::chrono's.
TEST(CalendarDay, EveryCivilDayConvertsBothWays) {
    HebrewDay previous = to_hebrew(FIRST_DAY - days{1});
    YearShape shape = year_shape(previous.year);
    int failures = 0;
    for (Day day = FIRST_DAY; day <= LAST_DAY && failures < 10; day += days{1}) {
        const HebrewDay h = to_hebrew(day);
        HebrewDay expected = previous;
        if (previous.day < shape.month_lengths[static_cast<std::size_t>(previous.month)]) {
            ++expected.day;
        } else if (previous.month + 1 < shape.month_count) {
            expected = {previous.year, previous.month + 1, 1};
        } else {
            expected = {previous.year + 1, 0, 1};
            shape = year_shape(expected.year);
            EXPECT_EQ(shape.new_year, day) << expected;
        }
        if (h != expected || to_day(h) != day) {
            ADD_FAILURE() << format_civil_day(day) << " gives " << h << ", expected " << expected;
            ++failures;
        }
        previous = h;
    }
    EXPECT_EQ(weekday_of(Day{2026y / 12 / 20}), 1);
    EXPECT_EQ(weekday_of(FIRST_DAY), weekday{FIRST_DAY}.c_encoding() + 1);
}

// The core computes the Tishre molad with 32-bit sums and 16-bit years; for
// every Hebrew year the program reaches it must agree with the 64-bit count.
TEST(CalendarDay, CoreMoladsHoldOverTheWholeRange) {
    for (int y = 3759; y <= 13762; ++y) {
        HebrewYearData d;
        compute_molads(static_cast<int16_t>(y), d);
        const int64_t parts = tishre_molad_parts(y);
        const int64_t day = parts / (24 * 1080);
        const int64_t w = day % 7;
        ASSERT_EQ(d.molad_day[0], w == 0 ? 7 : w) << y;
        ASSERT_EQ(d.molad_hour[0], parts % (24 * 1080) / 1080) << y;
        ASSERT_EQ(d.molad_part[0], parts % 1080) << y;
    }
}

// The core's civil new-year date (its cycle table inside 5587..5966, its
// epoch count outside) against the serial day count, for every year.
TEST(CalendarDay, CoreNewYearDatesHoldOverTheWholeRange) {
    for (int y = 3761; y <= 13760; ++y) {
        const CivilDate c = civil_new_year_date(static_cast<int16_t>(y));
        const year_month_day ours{hebrew_new_year(y)};
        ASSERT_EQ(c.year, static_cast<int>(ours.year())) << y;
        ASSERT_EQ(c.month, static_cast<int>(static_cast<unsigned>(ours.month()))) << y;
        ASSERT_EQ(c.day, static_cast<int>(static_cast<unsigned>(ours.day()))) << y;
    }
}

struct KnownDay {
    const char* civil;
    HebrewDay hebrew;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const KnownDay& k) {
    return os << k.civil << " = " << k.hebrew << " (" << k.why << ")";
}
class KnownDays : public testing::TestWithParam<KnownDay> {};

TEST_P(KnownDays, ConvertBothWays) {
    const KnownDay& k = GetParam();
    const std::optional<CivilDay> c = parse_civil_day(k.civil);
    ASSERT_TRUE(c);
    EXPECT_EQ(to_hebrew(Day{*c}), k.hebrew);
    EXPECT_EQ(format_civil_day(to_day(k.hebrew)), k.civil);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KnownDays,
    testing::Values(KnownDay{"0001-01-01", {3761, 3, 18}, "first day of the range"},
                    KnownDay{"0001-09-06", {3762, 0, 1}, "first new year inside the range"},
                    KnownDay{"9999-12-31", {13760, 1, 28}, "last day of the range"},
                    KnownDay{"1826-10-02", {5587, 0, 1}, "first year of the core's cycle table"},
                    KnownDay{"2205-09-16", {5966, 0, 1}, "last year of the core's cycle table"},
                    KnownDay{"2000-01-01", {5760, 3, 23}, "a Shabbat in Tevet"},
                    KnownDay{"2024-03-23", {5784, 6, 13}, "13 Adar II of a leap year"},
                    KnownDay{"2026-12-20", {5787, 3, 10}, "10 Tevet"},
                    KnownDay{"1582-10-15", {5343, 0, 19}, "first Gregorian day, no Julian gap"}));

TEST(CalendarDay, CivilDatesAreReadStrictly) {
    EXPECT_TRUE(parse_civil_day("2024-02-29"));
    EXPECT_FALSE(parse_civil_day("2023-02-29"));
    EXPECT_FALSE(parse_civil_day("2024-2-29"));
    EXPECT_FALSE(parse_civil_day("2024-02-30"));
    EXPECT_FALSE(parse_civil_day("20240229"));
    EXPECT_FALSE(in_civil_range(CivilDay{year{0}, month{12}, day{31}}));
    EXPECT_TRUE(in_civil_range(CivilDay{year{9999}, month{12}, day{31}}));
}

}  // namespace
}  // namespace orv::date
