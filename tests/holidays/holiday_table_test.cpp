/*
 * Checks the holiday rules at three levels: the table's own records with their observance and
 * fast-moving rules, the placing of one Hebrew month and day on a civil date, and the full list
 * for a year. The dated tests first compute the facts of a year and of the one after it, because a
 * civil view draws its autumn festivals from the following Hebrew year. Two helpers, place and
 * list_text, do that preparation and hand the month lengths to the code under test. Expected
 * values are fixed known dates, except where two routes to the same answer are compared.
 */
#include "holidays/holiday_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace orv {
namespace {

// ---- Observance rules ----------------------------------------------------

struct ObservedCase {
    Festival festival;
    Observance observance;
    // The day of the Hebrew month on which the festival starts, and its length: 15 and 8 mean the
    // 15th through the 22nd.
    int16_t first_day, days;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ObservedCase; without it a failing case would be printed as raw bytes.
std::ostream& operator<<(std::ostream& os, const ObservedCase& c) {
    return os << "festival " << static_cast<int>(c.festival)
              << (c.observance == Observance::israel ? " israel" : " diaspora") << " -> day "
              << c.first_day << " for " << c.days;
}

class ObservedRecord : public testing::TestWithParam<ObservedCase> {};

TEST_P(ObservedRecord, GivesTheDaysKept) {
    const ObservedCase& c = GetParam();
    const HolidayRecord r = observed_record(c.festival, c.observance);
    EXPECT_EQ(r.first_day, c.first_day);
    EXPECT_EQ(r.days, c.days);
    // Observance may change the first day or the length but not the month, so the month is
    // compared with the plain table record instead of being listed in the cases.
    EXPECT_EQ(r.month, holiday_record(c.festival).month);
}

constexpr Observance DIASPORA = Observance::diaspora;
constexpr Observance ISRAEL = Observance::israel;

// Pesach and Shavuot lose their last day in Israel and keep their first, while Simchat Torah keeps
// its length and starts a day earlier, on 22 instead of 23 Tishre.
INSTANTIATE_TEST_SUITE_P(DiasporaAndIsrael, ObservedRecord,
                         testing::Values(ObservedCase{Festival::pesach, DIASPORA, 15, 8},
                                         ObservedCase{Festival::pesach, ISRAEL, 15, 7},
                                         ObservedCase{Festival::shavuot, DIASPORA, 6, 2},
                                         ObservedCase{Festival::shavuot, ISRAEL, 6, 1},
                                         ObservedCase{Festival::simchat_torah, DIASPORA, 23, 1},
                                         ObservedCase{Festival::simchat_torah, ISRAEL, 22, 1},
                                         // Rosh HaShanah is two days in Israel too.
                                         ObservedCase{Festival::rosh_hashana, ISRAEL, 1, 2},
                                         ObservedCase{Festival::sukkot, ISRAEL, 15, 7}));

TEST(FastMove, OnlyASabbathMovesAFast) {
    // Counts through the weekday constants, so it relies on Sunday to Friday being consecutive
    // numbers with Saturday outside them.
    for (int16_t w = SUNDAY; w <= FRIDAY; ++w) {
        EXPECT_EQ(festival_move(Festival::tisha_bav, w), 0) << w;
        EXPECT_EQ(minor_fast_move(MinorFast::esther, w), 0) << w;
    }
    EXPECT_EQ(festival_move(Festival::tisha_bav, SATURDAY), 1);  // to Sunday 10 Av
    EXPECT_EQ(minor_fast_move(MinorFast::gedaliah, SATURDAY), 1);
    EXPECT_EQ(minor_fast_move(MinorFast::tammuz, SATURDAY), 1);
    // The Fast of Esther goes backwards: 13 Adar less 2 is Thursday the 11th, whereas one day
    // later would be 14 Adar, Purim itself.
    EXPECT_EQ(minor_fast_move(MinorFast::esther, SATURDAY), -2);  // to Thursday
    // A festival is never moved.
    EXPECT_EQ(festival_move(Festival::purim, SATURDAY), 0);
    // Yom Kippur is a fast as well, but it is kept even on a Sabbath, so it must not follow the
    // rule for Tisha B'Av.
    EXPECT_EQ(festival_move(Festival::yom_kippur, SATURDAY), 0);
}

TEST(FestivalOn, FindsTheFestivalKeptOnADay) {
    using M = HebrewMonth;
    // The last day kept is first day + days - 1: 15 + 8 - 1 = 22 in the diaspora, but 15 + 7 - 1 =
    // 21 in Israel, which leaves 22 Nissan without a festival there.
    EXPECT_EQ(festival_on(M::nissan, 22, DIASPORA), Festival::pesach);
    EXPECT_EQ(festival_on(M::nissan, 22, ISRAEL), std::nullopt);
    EXPECT_EQ(festival_on(M::sivan, 7, DIASPORA), Festival::shavuot);
    EXPECT_EQ(festival_on(M::sivan, 7, ISRAEL), std::nullopt);
    // The seventh and last day of Sukkot, counted from the 15th; the next day already belongs to
    // another festival.
    EXPECT_EQ(festival_on(M::tishre, 21, DIASPORA), Festival::sukkot);
    // In Israel 22 Tishre is both; the table's first, Shmini Atzeret, names it.
    EXPECT_EQ(festival_on(M::tishre, 22, ISRAEL), Festival::shmini_atzeret);
    EXPECT_EQ(festival_on(M::tishre, 23, DIASPORA), Festival::simchat_torah);
    EXPECT_EQ(festival_on(M::tishre, 23, ISRAEL), std::nullopt);
    // The day after the two of Rosh HaShanah. The Fast of Gedaliah falls here, but it is a
    // MinorFast and festival_on answers with a Festival.
    EXPECT_EQ(festival_on(M::tishre, 3, DIASPORA), std::nullopt);
    // The sixth day of Chanukah counted from 25 Kislev, so a span is followed up to the end of its
    // own month.
    EXPECT_EQ(festival_on(M::kislev, 30, DIASPORA), Festival::chanukah);
    // Chanukah's days in Tevet and the leap month's days are no one's own.
    EXPECT_EQ(festival_on(M::tevet, 1, DIASPORA), std::nullopt);
    EXPECT_EQ(festival_on(M::adar_i, 14, DIASPORA), std::nullopt);
    // The lookup takes no year, so M::adar has to stand for the Adar in which Purim is kept, which
    // is Adar II in a 13-month year.
    EXPECT_EQ(festival_on(M::adar, 14, DIASPORA), Festival::purim);
}

// ---- holiday_civil_date --------------------------------------------------

struct DateCase {
    // The Hebrew year. In the civil view its dates fall in civil year 5750 - 3760 = 1990 for 5750,
    // and likewise for the others.
    int16_t year;
    ViewMode view;
    int16_t month;  // 12-month numbering, as in the table
    int16_t day;
    // Runs from 1 for Sunday to 7 for Saturday.
    int16_t weekday;
    CivilDate civil;
};

std::ostream& operator<<(std::ostream& os, const DateCase& c) {
    return os << "year " << c.year << (c.view == ViewMode::civil ? " civil" : " hebrew")
              << " month " << c.month << " day " << c.day << " -> weekday " << c.weekday << " "
              << c.civil.year << "-" << c.civil.month << "-" << c.civil.day;
}

// Takes the month before the day, while holiday_civil_date wants the day first. Both are int16_t,
// so swapping them would still compile.
HolidayDate place(int16_t year, ViewMode view, int16_t month, int16_t day) {
    const YearFacts y = compute_year_facts(year);
    // The following year is computed in either view, since the callee takes both sets of facts.
    // The cast is explicit because year + 1 is an int.
    const YearFacts next = compute_year_facts(static_cast<int16_t>(year + 1));
    return holiday_civil_date(y.data.month_lengths, next.data.month_lengths, year, day, month, view,
                              y.data, next.data);
}

class HolidayCivilDate : public testing::TestWithParam<DateCase> {};

TEST_P(HolidayCivilDate, PlacesTheFestival) {
    const DateCase& c = GetParam();
    const HolidayDate got = place(c.year, c.view, c.month, c.day);
    // Weekday and civil date are checked separately, so a correct date with a wrong weekday still
    // fails.
    EXPECT_EQ(got.weekday, c.weekday);
    EXPECT_EQ(got.civil, c.civil);
}

constexpr ViewMode HEB = ViewMode::hebrew;
constexpr ViewMode CIV = ViewMode::civil;

// Month indexes 0 to 2 are Tishre to Kislev. Thus {5750, CIV, 0, 1} means 1 Tishre 5751, 20
// September 1990, while {5750, CIV, 4, 15} stays in 5750 and gives 10 February 1990.
INSTANTIATE_TEST_SUITE_P(
    KnownDates, HolidayCivilDate,
    testing::Values(
        // Purim of a 12-month year whose 14 Adar falls on 1 or 2 March: the
        // last month added passes the end of February.
        DateCase{5759, HEB, 5, 14, 3, {1999, 3, 2}}, DateCase{5778, HEB, 5, 14, 5, {2018, 3, 1}},
        // 13-month year: Purim in Adar II, Pesach and Shavuot a month later;
        // Tu B'Shvat stays in Shvat.
        DateCase{5784, HEB, 4, 15, 5, {2024, 1, 25}}, DateCase{5784, HEB, 5, 14, 1, {2024, 3, 24}},
        DateCase{5784, HEB, 6, 15, 3, {2024, 4, 23}}, DateCase{5784, HEB, 8, 6, 4, {2024, 6, 12}},
        // 9 Av on a Saturday is placed there, not on the Sunday.
        DateCase{5779, HEB, 10, 9, 7, {2019, 8, 10}},
        // The civil view takes Tishre..Kislev from the next Hebrew year and
        // the rest from the year itself.
        DateCase{5750, CIV, 0, 1, 5, {1990, 9, 20}}, DateCase{5750, CIV, 2, 25, 4, {1990, 12, 12}},
        DateCase{5750, CIV, 4, 15, 7, {1990, 2, 10}},
        // Years outside the new-year table, at both ends of the range.
        DateCase{5585, HEB, 6, 15, 1, {1825, 4, 3}}, DateCase{5586, HEB, 2, 25, 2, {1825, 12, 5}},
        DateCase{5966, CIV, 0, 1, 7, {2206, 10, 4}}, DateCase{5966, CIV, 2, 25, 7, {2206, 12, 27}},
        DateCase{5967, CIV, 0, 10, 7, {2207, 10, 3}}));

TEST(HolidayCivilDateNewYear, RoshHaShanahIsTheNewYearDateInBothViews) {
    for (const int16_t y : {5585, 5586, 5587, 5760, 5785, 5966, 5967}) {
        SCOPED_TRACE(y);
        const YearFacts facts = compute_year_facts(y);
        // Compares two routes to the same day: placing 1 Tishre as a festival and asking for the
        // new-year date directly.
        EXPECT_EQ(place(y, HEB, 0, 1).civil, civil_new_year_date(y));
        EXPECT_EQ(place(y, HEB, 0, 1).weekday, facts.data.new_year_weekday);
        const auto next = static_cast<int16_t>(y + 1);
        EXPECT_EQ(place(y, CIV, 0, 1).civil, civil_new_year_date(next));
        // In the civil view 1 Tishre opens the next Hebrew year, so its weekday must match the one
        // that this year's facts already hold for that new year.
        EXPECT_EQ(place(y, CIV, 0, 1).weekday, facts.next_new_year_weekday);
    }
}

// ---- compute_holidays ----------------------------------------------------

std::vector<std::string> list_text(int16_t year, ViewMode view, HolidayList* out = nullptr) {
    const YearFacts y = compute_year_facts(year);
    const YearFacts next = compute_year_facts(static_cast<int16_t>(year + 1));
    const HolidayList list =
        compute_holidays(year, view, y.data.month_lengths, next.data.month_lengths);
    // Hands the whole list back to callers that also need shavuot_weekday, which the text lines do
    // not carry.
    if (out != nullptr) *out = list;
    // Indexed directly by weekday; since weekdays start at 1, entry 0 is a placeholder that shows
    // up as "?" in a failure.
    static constexpr const char* DAYS[] = {"?", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sha"};
    std::vector<std::string> lines;
    for (int16_t i = 0; i < static_cast<int16_t>(list.lines.size()); ++i) {
        const HolidayLine& l = list.lines[static_cast<std::size_t>(i)];
        char buf[40];
        // The leading number is the Festival value, which lets the expected lists show the order
        // of festivals as well as their dates.
        std::snprintf(buf, sizeof buf, "%d %s %04d-%02d-%02d", static_cast<int>(l.festival),
                      DAYS[l.date.weekday], l.date.civil.year, l.date.civil.month,
                      l.date.civil.day);
        lines.emplace_back(buf);
    }
    return lines;
}

TEST(ComputeHolidays, HebrewViewOf5750) {
    // The festival numbers run straight from 0 to 11, because the Hebrew year goes from Tishre to
    // Av in table order.
    const std::vector<std::string> want = {
        "0 Sha 1989-09-30", "1 Mon 1989-10-09", "2 Sha 1989-10-14",  "3 Sha 1989-10-21",
        "4 Sun 1989-10-22", "5 Sha 1989-12-23", "6 Sha 1990-02-10",  "7 Sun 1990-03-11",
        "8 Tue 1990-04-10", "9 Sun 1990-05-13", "10 Wed 1990-05-30", "11 Tue 1990-07-31"};
    HolidayList list;
    EXPECT_EQ(list_text(5750, HEB, &list), want);
    EXPECT_EQ(list.shavuot_weekday, 4);
}

TEST(ComputeHolidays, CivilViewOf5750CoversCivilYear1990) {
    // Starts at festival 6, Tu B'Shvat, and ends with 0 to 5 taken from 5751: the same table
    // turned round so that the dates ascend from February to December 1990.
    const std::vector<std::string> want = {
        "6 Sha 1990-02-10",  "7 Sun 1990-03-11",  "8 Tue 1990-04-10", "9 Sun 1990-05-13",
        "10 Wed 1990-05-30", "11 Tue 1990-07-31", "0 Thu 1990-09-20", "1 Sha 1990-09-29",
        "2 Thu 1990-10-04",  "3 Thu 1990-10-11",  "4 Fri 1990-10-12", "5 Wed 1990-12-12"};
    HolidayList list;
    EXPECT_EQ(list_text(5750, CIV, &list), want);
    EXPECT_EQ(list.shavuot_weekday, 4);
}

// Sivan comes from the year itself in both views, so changing the view must leave the weekday
// alone.
TEST(ComputeHolidays, ShavuotWeekdayIsThatOfSixSivanInEitherView) {
    // 5784: 13 months, 6 Sivan on Wednesday; 5785: Monday; 5587: Friday.
    for (const auto& [year, weekday] :
         {std::pair<int16_t, int16_t>{5784, 4}, {5785, 2}, {5587, 6}}) {
        SCOPED_TRACE(year);
        for (const ViewMode view : {HEB, CIV}) {
            HolidayList list;
            // Called for the list it stores through the pointer; the returned text is not needed.
            list_text(year, view, &list);
            EXPECT_EQ(list.shavuot_weekday, weekday);
        }
    }
}

// The weekday alone, as the whole list gives it, over the years the program
// reaches when the clock is wrong, in both views.
TEST(ComputeHolidays, ShavuotWeekdayAloneIsTheListsOne) {
    for (int16_t year = 5500; year <= 6200; ++year) {
        const YearFacts y = compute_year_facts(year);
        const YearFacts next = compute_year_facts(static_cast<int16_t>(year + 1));
        for (const ViewMode view : {HEB, CIV}) {
            const HolidayList list =
                compute_holidays(year, view, y.data.month_lengths, next.data.month_lengths);
            // Compares 701 years in two views. ASSERT leaves the test at the first mismatch, so
            // one broken rule does not report up to 1402 failures.
            ASSERT_EQ(shavuot_weekday(year, view, y.data.month_lengths, next.data.month_lengths),
                      list.shavuot_weekday)
                << year << (view == HEB ? " Hebrew view" : " civil view");
        }
    }
}

TEST(ComputeHolidays, FastOfAvOnASaturdayKeepsOneLineOnNineAv) {
    // 9 Av 5779 was a Saturday; the Sunday form is not listed.
    const std::vector<std::string> lines = list_text(5779, HEB);
    // Must stop the test if the count is wrong, because back() on an empty vector is undefined.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines.back(), "11 Sha 2019-08-10");
}

}  // namespace
}  // namespace orv
