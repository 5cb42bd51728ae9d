/*
 * Checks the marks that year_marks gives a Hebrew year, both against tables of known days and by
 * rules that must hold across a long run of years. The table tests look up one occasion in one
 * year and compare its day, length and shift; others check the first year of the modern days and
 * the kind of each festival day. The last test recomputes weekdays and the number of new moon days
 * from the year's shape alone. Marks carry days counted from the new year, which marks_of turns
 * into civil dates where a test needs them.
 */
#include "holidays/day_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <vector>

#include "calendar/hebrew_year.h"
#include "calendar/weekday.h"

namespace orv {
namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr sys_days civil(int y, unsigned m, unsigned d) {
    return sys_days{std::chrono::year{y} / static_cast<int>(m) / static_cast<int>(d)};
}

struct Found {
    sys_days day;
    DayMark mark;
};

std::vector<Found> marks_of(int16_t year, Observance observance) {
    const YearShape shape = year_shape(year);
    std::vector<Found> out;
    // Day 0 is 1 Tishre. For 5785, which begins on 3 October 2024, day 345 becomes 13 September
    // 2025, the Selichot night in the table below.
    for (const DayMark& m : year_marks(shape, observance))
        out.push_back({shape.new_year + std::chrono::days{m.day}, m});
    return out;
}

// Keeps the order of the input, so a festival's days stay in sequence; an occasion the year lacks
// gives an empty list.
std::vector<Found> only(const std::vector<Found>& all, Occasion occasion) {
    std::vector<Found> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [occasion](const Found& f) { return f.mark.occasion == occasion; });
    return out;
}

// A mark kept away from its date, or a rule that depends on the weekday or
// the year, with the day it must fall on.
struct HardCase {
    int16_t year;
    Occasion occasion;
    sys_days day;
    // Days from the usual date to the day kept, negative when brought earlier. In 5781 14 Nissan
    // is Saturday 27 March 2021, and the fast on 25 March has -2. A rule that has no fixed date to
    // leave, such as Selichot, has 0.
    int16_t shift;
    const char* why;
};

// GoogleTest prints a failing parameter through this operator, found because it shares the
// namespace of the type; without it the row would show as raw bytes.
std::ostream& operator<<(std::ostream& os, const HardCase& c) {
    return os << c.why;
}

class DayMarksHardCases : public ::testing::TestWithParam<HardCase> {};

TEST_P(DayMarksHardCases, FallOnTheirDay) {
    const HardCase& c = GetParam();
    // These occasions fall on the same day in Israel and outside it, so one row serves both.
    for (const Observance o : {Observance::diaspora, Observance::israel}) {
        const std::vector<Found> found = only(marks_of(c.year, o), c.occasion);
        // An assertion, not an expectation, because found[0] below needs an element; it also
        // rejects an occasion marked twice.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].day, c.day);
        EXPECT_EQ(found[0].mark.shift, c.shift);
    }
}

// Each row runs as a test of its own. The two rows for the sun's blessing show the drift of the
// calendars: 26 March Julian plus 13 days is 8 April in 2009, but 2100 is a leap year only in the
// Julian calendar, so in 2121 it is 14 days and 9 April.
INSTANTIATE_TEST_SUITE_P(
    Table, DayMarksHardCases,
    ::testing::Values(
        HardCase{5781, Occasion::taanit_bechorot, civil(2021, 3, 25), -2,
                 "the firstborn fast before Pesach on a Sunday is brought to the Thursday"},
        HardCase{5785, Occasion::leil_selichot, civil(2025, 9, 13), 0,
                 "Rosh Hashana on a Monday: Selichot a week before the Sabbath before it"},
        HardCase{5784, Occasion::leil_selichot, civil(2024, 9, 28), 0,
                 "Rosh Hashana on a Thursday: Selichot on the Sabbath before it"},
        HardCase{5703, Occasion::shabbat_shira, civil(1943, 1, 23), 0,
                 "a short year from a Sabbath: Beshalach on 17 Shvat"},
        HardCase{5771, Occasion::sigd, civil(2010, 11, 4), -2,
                 "29 Cheshvan on a Sabbath: the Sigd on the Thursday"},
        HardCase{5713, Occasion::yom_hashoah, civil(1953, 4, 13), 1,
                 "27 Nissan on a Sunday: Holocaust day on the Monday"},
        HardCase{5714, Occasion::yom_hashoah, civil(1954, 4, 29), -1,
                 "27 Nissan on a Friday: Holocaust day on the Thursday"},
        HardCase{5709, Occasion::yom_haatzmaut, civil(1949, 5, 4), 0,
                 "the first Independence Day kept, 5709"},
        HardCase{5710, Occasion::yom_haatzmaut, civil(1950, 4, 20), -2,
                 "5 Iyar on a Sabbath: the Thursday before"},
        HardCase{5711, Occasion::yom_haatzmaut, civil(1951, 5, 10), -1,
                 "5 Iyar on a Friday: the Thursday before"},
        HardCase{5757, Occasion::yom_haatzmaut, civil(1997, 5, 12), 0,
                 "5 Iyar on a Monday before 5764: kept on the Monday"},
        HardCase{5764, Occasion::yom_haatzmaut, civil(2004, 4, 27), 1,
                 "5 Iyar on a Monday from 5764: the Tuesday"},
        HardCase{5757, Occasion::yom_hazikaron, civil(1997, 5, 11), 0,
                 "remembrance the day before, on the Sunday, before 5764"},
        HardCase{5764, Occasion::yom_hazikaron, civil(2004, 4, 26), 1,
                 "remembrance with Independence Day moved, the Monday"},
        HardCase{5728, Occasion::yom_yerushalayim, civil(1968, 5, 26), 0,
                 "the first Jerusalem Day, 5728"},
        HardCase{5769, Occasion::birkat_hachamah, civil(2009, 4, 8), 0,
                 "the blessing of the sun, 26 March of the Julian calendar"},
        HardCase{5881, Occasion::birkat_hachamah, civil(2121, 4, 9), 0,
                 "after 2100 the Julian 26 March is the civil 9 April"},
        HardCase{5781, Occasion::purim_meshulash, civil(2021, 2, 28), 0,
                 "15 Adar on a Sabbath: Jerusalem's Purim meal on the Sunday"},
        HardCase{5788, Occasion::chag_habanot, civil(2027, 12, 30), 0,
                 "the first day of a two-day Rosh Chodesh Tevet, 30 Kislev"}));

// Where the festivals, fasts and new moons of known years are kept: the
// first day's month index and day in its year, how many days, and whether a
// weekday rule moved it.
struct KeptCase {
    int16_t year;
    Observance observance;
    Occasion occasion;
    HebrewMonth new_moon;  // rosh_chodesh: the month it begins
    // The month is a position in the year from 0 at Tishre, not a fixed name: 6 is Nissan in the
    // 12 months of 5785 but Adar II in the 13 of 5784, where Nissan is 7. The day counts from 1.
    int16_t month, day, days;
    bool moved;
    const char* why;
};

std::ostream& operator<<(std::ostream& os, const KeptCase& c) {
    return os << c.why;
}

class DayMarksKept : public ::testing::TestWithParam<KeptCase> {};

TEST_P(DayMarksKept, OnTheirFirstDay) {
    const KeptCase& c = GetParam();
    const YearShape shape = year_shape(c.year);
    const std::vector<DayMark> marks = year_marks(shape, c.observance);
    // Festivals have a mark for each day, so only day_number 1 is taken. A year has many new
    // moons, so there the month must match too: Cheshvan's is filed under Cheshvan though it
    // begins on 30 Tishre, month 0, day 30.
    const auto found = std::find_if(marks.begin(), marks.end(), [&](const DayMark& m) {
        return m.occasion == c.occasion && m.day_number == 1 &&
               (c.occasion != Occasion::rosh_chodesh || m.month == c.new_moon);
    });
    ASSERT_NE(found, marks.end());
    EXPECT_EQ(found->day, day_of_year(c.month, c.day, shape.month_lengths));
    EXPECT_EQ(found->days, c.days);
    EXPECT_EQ(found->shift != 0, c.moved);
}

constexpr Observance DIASPORA = Observance::diaspora;
// A filler for rows whose occasion is not rosh_chodesh, where new_moon is not read. Tishre gets no
// Rosh Chodesh mark, so a new moon row left with it would fail.
constexpr HebrewMonth NONE = HebrewMonth::tishre;

INSTANTIATE_TEST_SUITE_P(
    KnownYears, DayMarksKept,
    ::testing::Values(
        // 5779 (13 months): 9 Av and 17 Tammuz on Saturdays, kept on Sunday.
        KeptCase{5779, DIASPORA, Occasion::tisha_bav, NONE, 11, 10, 1, true,
                 "Tisha B'Av on Sunday 10 Av"},
        KeptCase{5779, DIASPORA, Occasion::tzom_tammuz, NONE, 10, 18, 1, true, "18 Tammuz"},
        // 5784: 9 Av on Tuesday stays; 13 Adar II on Saturday goes to Thursday.
        KeptCase{5784, DIASPORA, Occasion::tisha_bav, NONE, 11, 9, 1, false, "9 Av"},
        KeptCase{5784, DIASPORA, Occasion::taanit_esther, NONE, 6, 11, 1, true,
                 "Fast of Esther on Thursday 11 Adar II"},
        KeptCase{5784, DIASPORA, Occasion::purim, NONE, 6, 14, 1, false, "Purim in Adar II"},
        // 5785: 3 Tishre on Saturday.
        KeptCase{5785, DIASPORA, Occasion::tzom_gedaliah, NONE, 0, 4, 1, true,
                 "Gedaliah on 4 Tishre"},
        KeptCase{5785, DIASPORA, Occasion::asara_btevet, NONE, 3, 10, 1, false, "10 Tevet"},
        KeptCase{5785, DIASPORA, Occasion::pesach, NONE, 6, 15, 8, false, "Pesach 8 days"},
        KeptCase{5785, Observance::israel, Occasion::pesach, NONE, 6, 15, 7, false,
                 "Pesach 7 days"},
        KeptCase{5785, Observance::israel, Occasion::shmini_atzeret, NONE, 0, 22, 1, false,
                 "Simchat Torah with Shmini Atzeret"},
        KeptCase{5785, Observance::israel, Occasion::shavuot, NONE, 8, 6, 1, false,
                 "Shavuot 1 day"},
        // New moons: two days after a full month, from its 30th.
        KeptCase{5785, DIASPORA, Occasion::rosh_chodesh, HebrewMonth::cheshvan, 0, 30, 2, false,
                 "Cheshvan"},
        KeptCase{5784, DIASPORA, Occasion::rosh_chodesh, HebrewMonth::adar_i, 4, 30, 2, false,
                 "Adar I"},
        KeptCase{5784, DIASPORA, Occasion::rosh_chodesh, HebrewMonth::nissan, 7, 1, 1, false,
                 "Nissan after a 29-day Adar II"}));

// The modern days begin in the year each was first kept.
TEST(DayMarks, ModernDaysOnlyFromTheirFirstYear) {
    const struct {
        Occasion occasion;
        int16_t first;
    } cases[] = {{Occasion::yom_hashoah, 5711},   {Occasion::yom_hazikaron, 5709},
                 {Occasion::yom_haatzmaut, 5709}, {Occasion::yom_yerushalayim, 5728},
                 {Occasion::sigd, 5769},          {Occasion::yom_haaliyah, 5777}};
    // The year before is checked with the diaspora's marks and the first year with Israel's;
    // together they pin the boundary from both sides.
    for (const auto& c : cases) {
        EXPECT_TRUE(
            only(marks_of(static_cast<int16_t>(c.first - 1), Observance::diaspora), c.occasion)
                .empty())
            << static_cast<int>(c.occasion);
        EXPECT_EQ(only(marks_of(c.first, Observance::israel), c.occasion).size(), 1u)
            << static_cast<int>(c.occasion);
    }
}

// Each festival day is one mark, numbered, with its kind: the diaspora's
// second days are yom tov, Israel's festivals one day shorter.
TEST(DayMarks, FestivalDaysAndTheirKindsInEitherObservance) {
    const MarkKind Y = MarkKind::yomtov;
    const MarkKind C = MarkKind::cholhamoed;
    // The length of kinds is the number of days expected, and an empty list means no mark at all.
    // Sukkot has seven marks in either observance; only its second day changes kind.
    const struct {
        Occasion occasion;
        Observance observance;
        std::vector<MarkKind> kinds;
    } cases[] = {
        {Occasion::pesach, Observance::diaspora, {Y, Y, C, C, C, C, Y, Y}},
        {Occasion::pesach, Observance::israel, {Y, C, C, C, C, C, Y}},
        {Occasion::sukkot, Observance::diaspora, {Y, Y, C, C, C, C, C}},
        {Occasion::sukkot, Observance::israel, {Y, C, C, C, C, C, C}},
        {Occasion::shavuot, Observance::diaspora, {Y, Y}},
        {Occasion::shavuot, Observance::israel, {Y}},
        {Occasion::rosh_hashana, Observance::israel, {Y, Y}},
        {Occasion::simchat_torah, Observance::israel, {}},
        {Occasion::chanukah, Observance::israel, std::vector<MarkKind>(8, MarkKind::minor)},
    };
    // The years differ in shape: 383, 355 and 385 days, two of them with 13 months. Chanukah thus
    // crosses both a 29-day and a 30-day Kislev.
    for (const int16_t year : {5784, 5785, 5787}) {
        for (const auto& c : cases) {
            const std::vector<Found> days = only(marks_of(year, c.observance), c.occasion);
            // Must stop the test on a mismatch, since the loop indexes both lists with the same i.
            ASSERT_EQ(days.size(), c.kinds.size()) << year << " " << static_cast<int>(c.occasion);
            for (std::size_t i = 0; i < days.size(); ++i) {
                EXPECT_EQ(days[i].mark.kind, c.kinds[i]) << year << " day " << i + 1;
                EXPECT_EQ(days[i].mark.day_number, static_cast<int16_t>(i + 1));
                EXPECT_EQ(days[i].mark.days, static_cast<int16_t>(c.kinds.size()));
                EXPECT_EQ(days[i].day, days[0].day + std::chrono::days{i});
            }
        }
    }
}

// Over every year: marks in the order of their days; the special Sabbaths
// on Sabbaths; no fast and no day of remembrance on a Sabbath or its eve;
// Rosh Chodesh on every month but Tishre, two days after a full month.
TEST(DayMarks, EveryYearKeepsTheWeekdayRules) {
    // Runs from the second calendar year to LAST_CALENDAR_YEAR - 2. The counter is an int and is
    // narrowed only for the calls.
    for (int y = FIRST_CALENDAR_YEAR + 1; y < LAST_CALENDAR_YEAR - 1; ++y) {
        const auto year = static_cast<int16_t>(y);
        const YearShape shape = year_shape(year);
        // A month of 30 days gives the next new moon two days, one of 29 gives it one. The last
        // month is left out because Tishre follows it. In 5785 seven of the first eleven months
        // have 30 days: 7 * 2 + 4 = 18.
        int expected_new_moon_days = 0;
        for (int16_t m = 0; m + 1 < shape.month_count; ++m)
            expected_new_moon_days +=
                shape.month_lengths[static_cast<std::size_t>(m)] == 30 ? 2 : 1;
        for (const Observance o : {Observance::diaspora, Observance::israel}) {
            const std::vector<DayMark> marks = year_marks(shape, o);
            ASSERT_TRUE(
                std::is_sorted(marks.begin(), marks.end(),
                               [](const DayMark& a, const DayMark& b) { return a.day < b.day; }))
                << y;
            int new_moon_days = 0;
            for (const DayMark& m : marks) {
                ASSERT_GE(m.day, 0) << y;
                ASSERT_LT(m.day, shape.length) << y;
                // The range checks above come first, so the remainder is 0 to 6. Day 345 of 5785
                // leaves 2, and two days after that year's Thursday is a Saturday.
                const int16_t w = weekday_after(static_cast<int16_t>(shape.new_year_weekday),
                                                m.day % DAYS_PER_WEEK);
                if (m.kind == MarkKind::shabbat) {
                    ASSERT_EQ(w, SATURDAY) << y;
                }
                // Only Saturday is barred here, as 10 Tevet may fall on a Friday. Yom Kippur can
                // fall on a Sabbath, so this holds only while its mark has another kind.
                if (m.kind == MarkKind::fast) {
                    ASSERT_NE(w, SATURDAY) << y;
                }
                if (m.occasion == Occasion::yom_hazikaron ||
                    m.occasion == Occasion::yom_haatzmaut || m.occasion == Occasion::yom_hashoah) {
                    ASSERT_NE(w, SATURDAY) << y;
                    ASSERT_NE(w, FRIDAY) << y;
                }
                // The blessing returns every 28 Julian years, 10227 days or exactly 1461 weeks, so
                // its weekday cannot change.
                if (m.occasion == Occasion::birkat_hachamah) {
                    ASSERT_EQ(w, WEDNESDAY) << y;
                }
                // Each day of a two-day new moon is a mark of its own and adds one.
                if (m.occasion == Occasion::rosh_chodesh) ++new_moon_days;
            }
            ASSERT_EQ(new_moon_days, expected_new_moon_days) << y;
        }
    }
}

}  // namespace
}  // namespace orv
