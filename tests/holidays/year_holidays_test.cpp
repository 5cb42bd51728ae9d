/*
 * Checks the list of days kept in one Hebrew year: festivals, minor fasts and new moons, with
 * their moves and lengths. A case names a day by kind and identity, the test searches the year's
 * list for it, and then compares its place, length and moved flag. A last test looks at the list
 * as a whole, its size and its order.
 */
#include "holidays/year_holidays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace orv {
namespace {

std::vector<HolidayDay> holidays_of(int16_t year, Observance observance) {
    // One year's facts are enough here, because the list covers a single Hebrew year and uses no
    // civil dates.
    const YearFacts y = compute_year_facts(year);
    // The final true asks for minor fasts and new moons too; with false the list holds festivals
    // alone.
    return year_holidays(y.data.month_count, y.data.month_lengths, y.data.new_year_weekday,
                         observance, true);
}

// One day of a year: which it is, and where it is kept (month index of the
// year, day, length, moved).
struct KeptCase {
    int16_t year;
    Observance observance;
    HolidayDay what;  // kind and identity only
    // The month is an index into the year's actual months, so Adar II is 6 and Nissan 7 in a
    // 13-month year, while Nissan is 6 in a 12-month one.
    int16_t month, day, days;
    bool moved;
    const char* why;
};

std::ostream& operator<<(std::ostream& os, const KeptCase& c) {
    return os << c.year << (c.observance == Observance::israel ? " israel " : " ") << c.why;
}

// Leaves kind untouched and so relies on a new HolidayDay being of the festival kind;
// same_identity compares kind first.
HolidayDay festival(Festival f) {
    HolidayDay h;
    h.festival = f;
    return h;
}
HolidayDay fast(MinorFast f) {
    HolidayDay h;
    h.kind = HolidayKind::minor_fast;
    h.fast = f;
    return h;
}
HolidayDay new_moon(HebrewMonth m) {
    HolidayDay h;
    h.kind = HolidayKind::new_moon;
    h.month = m;
    return h;
}

// Compares the one field that belongs to the kind. The others keep their defaults in an expected
// value, so comparing whole objects would not find the day.
bool same_identity(const HolidayDay& a, const HolidayDay& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case HolidayKind::festival:
            return a.festival == b.festival;
        case HolidayKind::minor_fast:
            return a.fast == b.fast;
        case HolidayKind::new_moon:
            return a.month == b.month;
    }
    // Reached only by a kind outside the three cases, which then matches nothing.
    return false;
}

class YearHolidays : public testing::TestWithParam<KeptCase> {};

TEST_P(YearHolidays, KeepTheDayOnItsDate) {
    const KeptCase& c = GetParam();
    const YearFacts y = compute_year_facts(c.year);
    const std::vector<HolidayDay> all = holidays_of(c.year, c.observance);
    const auto found = std::find_if(all.begin(), all.end(),
                                    [&](const HolidayDay& h) { return same_identity(h, c.what); });
    // Has to stop the test when the day is absent, since the lines below dereference the iterator.
    ASSERT_NE(found, all.end());
    // The list stores a position within the year, so the expected month and day are converted with
    // the same year's month lengths.
    EXPECT_EQ(found->first, day_of_year(c.month, c.day, y.data.month_lengths));
    EXPECT_EQ(found->days, c.days);
    EXPECT_EQ(found->moved, c.moved);
}

constexpr Observance DIASPORA = Observance::diaspora;

// A new moon is named after the month it opens, not the one it starts in: Cheshvan 5785 begins on
// 30 Tishre, month 0, and its second day is 1 Cheshvan.
INSTANTIATE_TEST_SUITE_P(
    KnownYears, YearHolidays,
    testing::Values(
        // 5779 (13 months): 9 Av and 17 Tammuz on Saturdays, kept on Sunday.
        KeptCase{5779, DIASPORA, festival(Festival::tisha_bav), 11, 10, 1, true,
                 "Tisha B'Av on Sunday 10 Av"},
        KeptCase{5779, DIASPORA, fast(MinorFast::tammuz), 10, 18, 1, true, "18 Tammuz"},
        // 5784: 9 Av on Tuesday stays; 13 Adar II on Saturday goes to Thursday.
        KeptCase{5784, DIASPORA, festival(Festival::tisha_bav), 11, 9, 1, false, "9 Av"},
        KeptCase{5784, DIASPORA, fast(MinorFast::esther), 6, 11, 1, true,
                 "Fast of Esther on Thursday 11 Adar II"},
        KeptCase{5784, DIASPORA, festival(Festival::purim), 6, 14, 1, false, "Purim in Adar II"},
        // 5785: 3 Tishre on Saturday.
        KeptCase{5785, DIASPORA, fast(MinorFast::gedaliah), 0, 4, 1, true, "Gedaliah on 4 Tishre"},
        KeptCase{5785, DIASPORA, fast(MinorFast::tevet), 3, 10, 1, false, "10 Tevet"},
        KeptCase{5785, DIASPORA, festival(Festival::pesach), 6, 15, 8, false, "Pesach 8 days"},
        KeptCase{5785, Observance::israel, festival(Festival::pesach), 6, 15, 7, false,
                 "Pesach 7 days"},
        KeptCase{5785, Observance::israel, festival(Festival::simchat_torah), 0, 22, 1, false,
                 "Simchat Torah with Shmini Atzeret"},
        KeptCase{5785, Observance::israel, festival(Festival::shavuot), 8, 6, 1, false,
                 "Shavuot 1 day"},
        // New moons: two days after a full month, from its 30th.
        KeptCase{5785, DIASPORA, new_moon(HebrewMonth::cheshvan), 0, 30, 2, false, "Cheshvan"},
        KeptCase{5784, DIASPORA, new_moon(HebrewMonth::adar_i), 4, 30, 2, false, "Adar I"},
        KeptCase{5784, DIASPORA, new_moon(HebrewMonth::nissan), 7, 1, 1, false,
                 "Nissan after a 29-day Adar II"}));

TEST(YearHolidaysList, HoldsEveryDayOnceInDateOrder) {
    for (const int16_t year : {5779, 5784, 5785}) {
        SCOPED_TRACE(year);
        const YearFacts y = compute_year_facts(year);
        const std::vector<HolidayDay> all = holidays_of(year, DIASPORA);
        // There is one new moon fewer than months, 12 in the 13 months of 5784, as 1 Tishre is
        // Rosh HaShanah itself.
        EXPECT_EQ(all.size(), FESTIVAL_COUNT + MINOR_FAST_COUNT + (y.data.month_count - 1u));
        // Only the first day is compared, so entries that start on the same day may stand in
        // either order.
        EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                                   [](const auto& a, const auto& b) { return a.first < b.first; }));
        // The same call with the last argument false must drop the fasts and new moons and keep
        // the full set of festivals.
        const std::vector<HolidayDay> festivals = year_holidays(
            y.data.month_count, y.data.month_lengths, y.data.new_year_weekday, DIASPORA, false);
        EXPECT_EQ(festivals.size(), FESTIVAL_COUNT);
    }
}

}  // namespace
}  // namespace orv
