// The Hebrew calendar on the serial day count: the full-screen program's named
// computations against it over every year orv-date reaches, every day of the
// civil years 0001..9999 both ways, the years it holds for, and known dates.
#include "calendar/hebrew_calendar.h"

#include <gtest/gtest.h>

#include <ostream>

#include "calendar/civil_calendar.h"

namespace orv {

std::ostream& operator<<(std::ostream& os, const HebrewDate& d) {
    return os << d.day << "/" << d.month << "/" << d.year;
}

namespace {

using namespace std::chrono;

// A day as its civil date, year-month-day.
struct Civil {
    sys_days day;
};
std::ostream& operator<<(std::ostream& os, Civil c) {
    const CivilDate d = civil_date_of(c.day);
    return os << d.year << "-" << d.month << "-" << d.day;
}

// The Hebrew years orv-date reaches: those of civil 0001..9999 and one more
// either side.
constexpr int16_t FIRST_REACHED_YEAR = 3759;
constexpr int16_t LAST_REACHED_YEAR = 13762;

// Every year orv-date reaches: the civil date of 1 Tishre by the cycle table
// (where it applies) and by the epoch count, the weekday, the type, the month
// count and lengths, the length and every month's molad of the year's
// compute_molads, compute_year_facts and civil_new_year_date equal the
// engine's.
TEST(HebrewCalendar, NamedComputationsEqualTheEngineInEveryYear) {
    for (int16_t y = FIRST_REACHED_YEAR; y <= LAST_REACHED_YEAR; ++y) {
        const YearShape s = year_shape(y);
        const CivilDate new_year = civil_date_of(s.new_year);
        const std::optional<CivilDate> table = civil_new_year_date_from_table(y);
        ASSERT_EQ(table.has_value(), y >= TABLE_FIRST_YEAR && y <= TABLE_LAST_YEAR) << y;
        if (table) {
            ASSERT_EQ(*table, new_year) << "table, Hebrew year " << y;
        }
        ASSERT_EQ(civil_new_year_date_from_epoch(y), new_year) << "epoch, Hebrew year " << y;
        ASSERT_EQ(civil_new_year_date(y), new_year) << y;

        const YearFacts f = compute_year_facts(y);
        const HebrewYearData& d = f.data;
        ASSERT_EQ(weekday_of(s.new_year), s.new_year_weekday) << y;
        ASSERT_EQ(d.new_year_weekday, s.new_year_weekday) << y;
        ASSERT_EQ(new_year_weekday_of(d), s.new_year_weekday) << "from the 16-bit molad, " << y;
        ASSERT_EQ(d.year_type, s.year_type) << y;
        ASSERT_EQ(d.month_count, s.month_count) << y;
        ASSERT_EQ(f.days, s.length) << y;
        for (int16_t m = 0; m < s.month_count; ++m) {
            const auto i = static_cast<std::size_t>(m);
            ASSERT_EQ(d.month_lengths[i], s.month_lengths[i]) << y << " month " << m;
            const Molad ours = molad_of_month(y, m).molad;
            ASSERT_EQ((Molad{d.molad_day[i], d.molad_hour[i], d.molad_part[i]}), ours)
                << y << " month " << m;
        }
    }
}

// Every year the engine holds for: the molad of Tishre agrees with a 64-bit
// count of parts (the engine's sums are 32-bit), 1 Tishre falls on an allowed
// weekday (std::chrono's) a year's length from the next, and the days either
// side of it convert to the last day of the year before and to 1 Tishre.
TEST(HebrewCalendar, HoldsForEveryYearOfItsRange) {
    constexpr int64_t PARTS_PER_DAY = int64_t{HOURS_PER_DAY} * PARTS_PER_HOUR;
    constexpr int64_t MONTH =
        (int64_t{MEAN_MONTH_DAYS} * HOURS_PER_DAY + MEAN_MONTH_HOURS) * PARTS_PER_HOUR +
        MEAN_MONTH_PARTS;
    constexpr int64_t EPOCH =
        (int64_t{EPOCH_MOLAD_DAY} * HOURS_PER_DAY + EPOCH_MOLAD_HOURS) * PARTS_PER_HOUR +
        EPOCH_MOLAD_PARTS;
    for (int y = FIRST_CALENDAR_YEAR; y <= LAST_CALENDAR_YEAR; ++y) {
        const auto year = static_cast<int16_t>(y);
        const int64_t parts = EPOCH + int64_t{months_before_year(y)} * MONTH;
        const MoladTime t = molad_of_month(year, 0);
        ASSERT_EQ(t.day_number, parts / PARTS_PER_DAY) << y;
        ASSERT_EQ(t.molad.hour, parts % PARTS_PER_DAY / PARTS_PER_HOUR) << y;
        ASSERT_EQ(t.molad.part, parts % PARTS_PER_HOUR) << y;

        const YearShape s = year_shape(year);
        const int16_t w = weekday_of(s.new_year);
        ASSERT_TRUE(w == MONDAY || w == TUESDAY || w == THURSDAY || w == SATURDAY) << y;
        ASSERT_EQ(s.new_year_weekday, w) << y;
        ASSERT_EQ(hebrew_new_year(static_cast<int16_t>(y + 1)) - s.new_year, days{s.length}) << y;
        ASSERT_EQ(to_hebrew(s.new_year), (HebrewDate{y, 0, 1})) << y;
        if (y > FIRST_CALENDAR_YEAR) {
            const int16_t last_count = months_in_year(y - 1);
            const HebrewDate last_day{y - 1, last_count - 1, 29};  // Elul has 29 days
            ASSERT_EQ(to_hebrew(s.new_year - days{1}), last_day) << y;
        }
    }
}

// Every day of 0001-01-01..9999-12-31: the Hebrew date steps by one day at a
// time (the day within its month, or to day 1 of the next month, or to
// 1 Tishre of the next year), and converting back gives the same day.
TEST(HebrewCalendar, EveryCivilDayConvertsBothWays) {
    const sys_days first{year{1} / 1 / 1};
    const sys_days last{year{9999} / 12 / 31};
    HebrewDate previous = to_hebrew(first - days{1});
    YearShape shape = year_shape(previous.year);
    int failures = 0;
    for (sys_days day = first; day <= last && failures < 10; day += days{1}) {
        const HebrewDate h = to_hebrew(day);
        HebrewDate expected = previous;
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
            ADD_FAILURE() << Civil{day} << " gives " << h << ", expected " << expected;
            ++failures;
        }
        previous = h;
    }
}

struct KnownDay {
    sys_days civil;
    HebrewDate hebrew;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const KnownDay& k) {
    return os << Civil{k.civil} << " = " << k.hebrew << " (" << k.why << ")";
}
class KnownDays : public testing::TestWithParam<KnownDay> {};

TEST_P(KnownDays, ConvertBothWays) {
    const KnownDay& k = GetParam();
    EXPECT_EQ(to_hebrew(k.civil), k.hebrew);
    EXPECT_EQ(to_day(k.hebrew), k.civil);
    EXPECT_TRUE(valid_hebrew_date(k.hebrew));
}

INSTANTIATE_TEST_SUITE_P(
    Table, KnownDays,
    testing::Values(
        KnownDay{year{1} / 1 / 1, {3761, 3, 18}, "first day of orv-date's range"},
        KnownDay{year{1} / 9 / 6, {3762, 0, 1}, "first new year inside orv-date's range"},
        KnownDay{year{9999} / 12 / 31, {13760, 1, 28}, "last day of orv-date's range"},
        KnownDay{year{1826} / 10 / 2, {5587, 0, 1}, "first year of the cycle table"},
        KnownDay{year{2205} / 9 / 16, {5966, 0, 1}, "last year of the cycle table"},
        KnownDay{year{2000} / 1 / 1, {5760, 3, 23}, "a Shabbat in Tevet"},
        KnownDay{year{2024} / 3 / 23, {5784, 6, 13}, "13 Adar II of a leap year"},
        KnownDay{year{2024} / 10 / 3, {5785, 0, 1}, "the anchor"},
        KnownDay{year{2026} / 12 / 20, {5787, 3, 10}, "10 Tevet"},
        KnownDay{year{1582} / 10 / 15, {5343, 0, 19}, "first Gregorian day, no Julian gap"}));

// A date made from a month's identity lands at that month's index in a year
// of either length, and the identity reads back.
struct IdentityRow {
    int16_t year;
    HebrewMonth month;
    int16_t day;
    sys_days civil;
    int16_t index;
};
std::ostream& operator<<(std::ostream& os, const IdentityRow& r) {
    return os << r.day << " month " << static_cast<int>(r.month) << " of " << r.year;
}
class FromIdentity : public testing::TestWithParam<IdentityRow> {};

TEST_P(FromIdentity, PlacesTheMonthInItsYear) {
    const IdentityRow& r = GetParam();
    const HebrewDate d = hebrew_date(r.year, r.month, r.day);
    EXPECT_EQ(d, (HebrewDate{r.year, r.index, r.day}));
    EXPECT_EQ(month_of(d), r.month);
    EXPECT_EQ(to_day(d), r.civil);
}

INSTANTIATE_TEST_SUITE_P(
    PurimAndNeighbours, FromIdentity,
    testing::Values(IdentityRow{5784, HebrewMonth::adar, 14, year{2024} / 3 / 24, 6},
                    IdentityRow{5785, HebrewMonth::adar, 14, year{2025} / 3 / 14, 5},
                    IdentityRow{5784, HebrewMonth::adar_i, 14, year{2024} / 2 / 23, 5},
                    IdentityRow{5784, HebrewMonth::nissan, 15, year{2024} / 4 / 23, 7},
                    IdentityRow{5785, HebrewMonth::nissan, 15, year{2025} / 4 / 13, 6},
                    IdentityRow{5784, HebrewMonth::shvat, 15, year{2024} / 1 / 25, 4},
                    IdentityRow{5784, HebrewMonth::elul, 29, year{2024} / 10 / 2, 12}));

// Dates that do not exist: the long Cheshvan and the short Kislev by year
// type, a thirteenth month of a 12-month year, days 0 and 31, years outside
// the range.
TEST(HebrewCalendar, ValidDatesFollowTheYearsShape) {
    struct Row {
        HebrewDate date;
        bool valid;
    };
    const Row rows[] = {
        {{5785, 1, 30}, true},   // 5785 is complete: Cheshvan has 30 days
        {{5786, 1, 30}, false},  // 5786 is regular
        {{5786, 2, 30}, true},   //   and Kislev has 30
        {{5761, 2, 30}, false},  // 5761 is deficient: Kislev has 29
        {{5785, 12, 1}, false},  // 12 months: indexes 0..11
        {{5784, 12, 29}, true},  // 13 months: Elul is index 12
        {{5784, 5, 30}, true},   // Adar I has 30 days
        {{5784, 6, 30}, false},  //   Adar II 29
        {{5785, 0, 0}, false},
        {{5785, 0, 31}, false},
        {{FIRST_CALENDAR_YEAR - 1, 0, 1}, false},
        {{FIRST_CALENDAR_YEAR, 0, 1}, true},
        {{LAST_CALENDAR_YEAR, 0, 1}, true},
        {{LAST_CALENDAR_YEAR + 1, 0, 1}, false},
    };
    for (const Row& r : rows) EXPECT_EQ(valid_hebrew_date(r.date), r.valid) << r.date;
}

}  // namespace
}  // namespace orv
