// Yahrzeits and Hebrew birthdays of the dates that a later year lacks or has
// twice, each with the rule that must be named and the reason; and the
// anniversaries a span of civil days holds.
#include "personal/anniversary.h"

#include <gtest/gtest.h>

#include <ostream>

#include "calendar/hebrew_calendar.h"

namespace orv::personal {
namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;

// Does not check that the day exists: civil(2019, 2, 30) counts on from 1 February and gives 2
// March, so a mistyped day in a row below shows up as a wrong date and not as an error.
sys_days civil(int y, unsigned m, unsigned d) {
    return sys_days{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
}

// One row of the table. The event is the civil day on which it happened; after_sunset moves its
// Hebrew date on by one, so 6 March 2019 with true and 7 March 2019 with false are both 30 Adar I.
struct Case {
    AnniversaryKind kind;
    sys_days event;
    bool after_sunset;
    int16_t year;       // the Hebrew year of the anniversary
    sys_days expected;  // its civil date
    AnniversaryRule rule;
    const char* why;
};
// GoogleTest prints a failing row through this. It stands in the same namespace as Case, since
// that is where argument-dependent lookup searches.
std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << (c.kind == AnniversaryKind::yahrzeit ? "yahrzeit " : "birthday ") << c.year << ": "
              << c.why;
}
class HardCases : public testing::TestWithParam<Case> {};

// The event becomes a Hebrew date first, and only that date and the year asked for go into
// anniversary_in.
TEST_P(HardCases, FallOnTheirDayByTheirRule) {
    const Case& c = GetParam();
    const Anniversary a = anniversary_in(c.kind, event_date(c.event, c.after_sunset), c.year);
    EXPECT_EQ(a.day, c.expected);
    // Comparing the keys makes a failure show both rules in words.
    EXPECT_EQ(anniversary_rule_key(a.rule), anniversary_rule_key(c.rule));
    // The result carries the anniversary twice, as a civil day and as a Hebrew date; converting
    // the first must give the second.
    EXPECT_EQ(to_hebrew(a.day), a.date);
    // A day moved on to 1 Kislev, 1 Tevet or 1 Nissan is still in the year asked for, because the
    // Hebrew year's number changes at Tishre.
    EXPECT_EQ(a.date.year, c.year);
}

constexpr auto Y = AnniversaryKind::yahrzeit;
constexpr auto B = AnniversaryKind::birthday;
using R = AnniversaryRule;

// For a yahrzeit of 30 Cheshvan or 30 Kislev in a year without that day, the year right after the
// death decides. Deaths in 5760 and 5763 are both asked about in a year with a short Cheshvan:
// 5761 was short too, which gives 29 Cheshvan, while 5764 was long, which gives 1 Kislev. A
// birthday does not look at that year: the birth in 5760 goes on to 1 Kislev.
INSTANTIATE_TEST_SUITE_P(
    Table, HardCases,
    testing::Values(
        Case{Y, civil(2017, 3, 8), false, 5779, civil(2019, 2, 15), R::adar_to_adar_i,
             "10 Adar of common 5777, leap 5779: a yahrzeit in Adar I"},
        Case{B, civil(2017, 3, 8), false, 5779, civil(2019, 3, 17), R::adar_to_adar_ii,
             "10 Adar of common 5777, leap 5779: a birthday in Adar II"},
        Case{Y, civil(2017, 3, 8), false, 5780, civil(2020, 3, 6), R::same_date,
             "10 Adar of a common year in a common year"},
        Case{Y, civil(2019, 2, 20), false, 5780, civil(2020, 3, 11), R::adar_i_to_adar,
             "15 Adar I 5779, common 5780: its one Adar"},
        Case{Y, civil(2019, 2, 20), false, 5782, civil(2022, 2, 16), R::same_date,
             "15 Adar I 5779, leap 5782: Adar I again"},
        Case{Y, civil(2019, 3, 17), false, 5780, civil(2020, 3, 6), R::adar_ii_to_adar,
             "10 Adar II 5779, common 5780: its one Adar"},
        Case{Y, civil(2019, 3, 17), false, 5782, civil(2022, 3, 13), R::same_date,
             "10 Adar II 5779, leap 5782: Adar II again"},
        Case{Y, civil(2019, 3, 7), false, 5780, civil(2020, 2, 25), R::adar_i_30_to_shvat_30,
             "30 Adar I 5779, common 5780 (Adar of 29 days): 30 Shvat, a yahrzeit"},
        Case{B, civil(2019, 3, 7), false, 5780, civil(2020, 3, 26), R::adar_i_30_to_nissan_1,
             "30 Adar I 5779, common 5780: 1 Nissan, a birthday"},
        Case{Y, civil(2019, 3, 6), true, 5780, civil(2020, 2, 25), R::adar_i_30_to_shvat_30,
             "the evening of 29 Adar I is already 30 Adar I"},
        Case{Y, civil(2019, 3, 7), false, 5782, civil(2022, 3, 3), R::same_date,
             "30 Adar I 5779 in leap 5782, whose Adar I has 30 days"},
        Case{Y, civil(1999, 11, 9), false, 5778, civil(2017, 11, 18), R::cheshvan_30_to_cheshvan_29,
             "30 Cheshvan 5760; 5761's Cheshvan had 29 days, so has 5778's: 29 Cheshvan"},
        Case{B, civil(1999, 11, 9), false, 5778, civil(2017, 11, 19), R::cheshvan_30_to_kislev_1,
             "the same birth: a birthday goes on to 1 Kislev"},
        Case{Y, civil(1999, 11, 9), false, 5779, civil(2018, 11, 8), R::same_date,
             "30 Cheshvan 5760 in 5779, whose Cheshvan has 30 days"},
        Case{Y, civil(1999, 11, 8), true, 5778, civil(2017, 11, 18), R::cheshvan_30_to_cheshvan_29,
             "the evening of 29 Cheshvan 5760 is already its 30th"},
        Case{Y, civil(2002, 11, 5), false, 5765, civil(2004, 11, 14), R::cheshvan_30_to_kislev_1,
             "30 Cheshvan 5763; 5764's Cheshvan had its 30th, 5765's has not: 1 Kislev"},
        Case{Y, civil(1999, 12, 9), false, 5781, civil(2020, 12, 15), R::kislev_30_to_kislev_29,
             "30 Kislev 5760; 5761's Kislev had 29 days, so has 5781's: 29 Kislev"},
        Case{Y, civil(2005, 12, 31), false, 5781, civil(2020, 12, 16), R::kislev_30_to_tevet_1,
             "30 Kislev 5766; 5767's Kislev had its 30th, 5781's has not: 1 Tevet"},
        Case{Y, civil(2005, 12, 31), false, 5782, civil(2021, 12, 4), R::same_date,
             "30 Kislev 5766 in 5782, whose Kislev has 30 days"}));

// 10 Tevet wanders from mid-December to early January: civil 2011 holds no
// yahrzeit of a death on 10 Tevet 5771, civil 2012 holds two.
TEST(AnniversariesBetween, ACivilYearHoldsTwoOrNone) {
    const HebrewDate death = event_date(civil(2010, 12, 17), false);
    // From 17 December 2010 the next 10 Tevet is 384 days off, on 5 January 2012, so it steps over
    // the whole of 2011.
    EXPECT_TRUE(anniversaries_between(Y, death, civil(2011, 1, 1), civil(2011, 12, 31)).empty());
    const auto twice = anniversaries_between(Y, death, civil(2012, 1, 1), civil(2012, 12, 31));
    // Stops the test on a wrong count, as the lines below index both elements.
    ASSERT_EQ(twice.size(), 2U);
    // The list runs from the earlier day to the later, here 353 days apart.
    EXPECT_EQ(twice[0].day, civil(2012, 1, 5));
    EXPECT_EQ(twice[1].day, civil(2012, 12, 23));
}

// The event's own year and those before it hold no anniversary.
TEST(AnniversariesBetween, BeginAfterTheEventsYear) {
    const HebrewDate death = event_date(civil(2010, 12, 17), false);
    // The span starts years before the death and ends on the first yahrzeit itself, so this also
    // checks that the last day of the span is included.
    const auto from_before = anniversaries_between(Y, death, civil(2000, 1, 1), civil(2012, 1, 5));
    ASSERT_EQ(from_before.size(), 1U);
    EXPECT_EQ(from_before[0].date.year, death.year + 1);
}

// The search includes the day it starts from: from 5 January 2012 it finds that same day, from 6
// January the yahrzeit of the following Hebrew year, 23 December.
TEST(NextAnniversary, TodaysCountsAndTheDayAfterGoesToNextYear) {
    const HebrewDate death = event_date(civil(2010, 12, 17), false);
    EXPECT_EQ(next_anniversary(Y, death, civil(2012, 1, 5))->day, civil(2012, 1, 5));
    EXPECT_EQ(next_anniversary(Y, death, civil(2012, 1, 6))->day, civil(2012, 12, 23));
    // Before the first anniversary: the first anniversary.
    EXPECT_EQ(next_anniversary(Y, death, civil(2010, 12, 17))->date.year, death.year + 1);
}

}  // namespace
}  // namespace orv::personal
