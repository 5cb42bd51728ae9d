#include "holidays/holiday_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace orv {
namespace {

// ---- The table -----------------------------------------------------------

struct TableRow {
    const char* english_name;
    const char* english_abbrev;
    const char* hebrew_abbrev;  // the stored bytes, display order
    int16_t days, month, first_day;
    std::size_t hebrew_letters;  // letters of hebrew_name, the rest leading blanks
};

const TableRow TABLE_ROWS[] = {
    {"Rosh HaShanah", "Rsh H", "\x90\x99\x84\x22\x98", 2, 0, 1, 8},
    {"Yom Kippur", "YKipr", "\x98\x85\x94\x89\x8B", 1, 0, 10, 9},
    {"Sukkoth", "Sukot", "\x9A\x85\x8B\x85\x91", 7, 0, 15, 5},
    {"Shmini Atzeret", "Shmni", "\x96\x92\x22\x8E\x99", 1, 0, 22, 10},
    {"Simchat Torah", "SimTo", "\x85\x9A\x22\x8E\x99", 1, 0, 23, 9},
    {"Hanukkah", "Hnuka", "\x84\x8B\x85\x90\x87", 8, 2, 25, 5},
    {"Tu B'Shvat", "TuBSh", "\x99\x81\x22\x85\x88", 1, 4, 15, 8},
    {"Purim", "Purim", "\x8D\x89\x98\x85\x94", 1, 5, 14, 5},
    {"Pesach", "Pesah", "\x87\x91\x94", 8, 6, 15, 3},
    {"Lag B'Omer", "LgBOm", "\x92\x81\x22\x82\x8C", 1, 7, 18, 9},
    {"Shavuot", "Shvut", "\x22\x92\x85\x81\x99", 2, 8, 6, 6},
    {"Tisha B'Av", "FastAv", "\x81\x80\x22\x8D\x85\x96", 1, 10, 9, 8},
    {"Tisha B'Av", "FastAv", "\x81\x80\x22\x8D\x85\x96", 1, 10, 10, 8},
};

TEST(HolidayTable, RecordsHoldTheFieldsAndStoredBytes) {
    for (std::size_t i = 0; i < HOLIDAY_COUNT; ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        const HolidayRecord& r = HOLIDAY_TABLE[i];
        const TableRow& want = TABLE_ROWS[i];
        EXPECT_STREQ(r.english_name.data(), want.english_name);
        EXPECT_STREQ(r.english_abbrev.data(), want.english_abbrev);
        EXPECT_STREQ(r.hebrew_abbrev.data(), want.hebrew_abbrev);
        EXPECT_EQ(r.days, want.days);
        EXPECT_EQ(r.month, want.month);
        EXPECT_EQ(r.first_day, want.first_day);
        // Right-aligned to 12: blanks, then letters, then NUL.
        const std::string name(r.hebrew_name.data());
        ASSERT_EQ(name.size(), 12u);
        EXPECT_EQ(name.find_first_not_of(' '), 12 - want.hebrew_letters);
        EXPECT_EQ(r.hebrew_name[13], '\0');
    }
    // "ראש השנה" reversed: the last letter first.
    EXPECT_STREQ(HOLIDAY_TABLE[0].hebrew_name.data(), "    \x84\x90\x99\x84 \x99\x80\x98");
    // "ט״ו בשבט": the abbreviation mark is stored as '"'.
    EXPECT_STREQ(HOLIDAY_TABLE[6].hebrew_name.data(), "    \x88\x81\x99\x81 \x85\x22\x88");

    const HolidayRecord& end = HOLIDAY_TABLE[HOLIDAY_COUNT];
    const HolidayRecord zero{};
    EXPECT_EQ(std::memcmp(end.english_name.data(), zero.english_name.data(), 16), 0);
    EXPECT_EQ(std::memcmp(end.hebrew_name.data(), zero.hebrew_name.data(), 14), 0);
    EXPECT_EQ(end.english_abbrev[0], '\0');
    EXPECT_EQ(end.hebrew_abbrev[0], '\0');
    EXPECT_EQ(end.days | end.month | end.first_day, 0);
}

// ---- holiday_civil_date --------------------------------------------------

struct DateCase {
    int16_t year;
    ViewMode view;
    int16_t month;  // 12-month numbering, as in the table
    int16_t day;
    int16_t weekday;
    CivilDate civil;
};

std::ostream& operator<<(std::ostream& os, const DateCase& c) {
    return os << "year " << c.year << (c.view == ViewMode::civil ? " civil" : " hebrew")
              << " month " << c.month << " day " << c.day << " -> weekday " << c.weekday << " "
              << c.civil.year << "-" << c.civil.month << "-" << c.civil.day;
}

HolidayDate place(int16_t year, ViewMode view, int16_t month, int16_t day) {
    const YearFacts y = compute_year_facts(year);
    const YearFacts next = compute_year_facts(static_cast<int16_t>(year + 1));
    return holiday_civil_date(y.data.month_lengths, next.data.month_lengths, year, day, month, view,
                              y.data, next.data);
}

class HolidayCivilDate : public testing::TestWithParam<DateCase> {};

TEST_P(HolidayCivilDate, PlacesTheFestival) {
    const DateCase& c = GetParam();
    const HolidayDate got = place(c.year, c.view, c.month, c.day);
    EXPECT_EQ(got.weekday, c.weekday);
    EXPECT_EQ(got.civil, c.civil);
}

constexpr ViewMode HEB = ViewMode::hebrew;
constexpr ViewMode CIV = ViewMode::civil;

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
        EXPECT_EQ(place(y, HEB, 0, 1).civil, civil_new_year_date(y));
        EXPECT_EQ(place(y, HEB, 0, 1).weekday, facts.data.new_year_weekday);
        const auto next = static_cast<int16_t>(y + 1);
        EXPECT_EQ(place(y, CIV, 0, 1).civil, civil_new_year_date(next));
        EXPECT_EQ(place(y, CIV, 0, 1).weekday, facts.next_new_year_weekday);
    }
}

// ---- compute_holidays ----------------------------------------------------

std::vector<std::string> list_text(int16_t year, ViewMode view, HolidayList* out = nullptr) {
    const YearFacts y = compute_year_facts(year);
    const YearFacts next = compute_year_facts(static_cast<int16_t>(year + 1));
    const HolidayList list =
        compute_holidays(year, view, y.data.month_lengths, next.data.month_lengths);
    if (out != nullptr) *out = list;
    static constexpr const char* DAYS[] = {"?", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sha"};
    std::vector<std::string> lines;
    for (int16_t i = 0; i < list.count; ++i) {
        const HolidayLine& l = list.lines[static_cast<std::size_t>(i)];
        char buf[40];
        std::snprintf(buf, sizeof buf, "%d %s %04d-%02d-%02d", l.record, DAYS[l.date.weekday],
                      l.date.civil.year, l.date.civil.month, l.date.civil.day);
        lines.emplace_back(buf);
    }
    return lines;
}

TEST(ComputeHolidays, HebrewViewOf5750) {
    const std::vector<std::string> want = {
        "0 Sha 1989-09-30", "1 Mon 1989-10-09", "2 Sha 1989-10-14",  "3 Sha 1989-10-21",
        "4 Sun 1989-10-22", "5 Sha 1989-12-23", "6 Sha 1990-02-10",  "7 Sun 1990-03-11",
        "8 Tue 1990-04-10", "9 Sun 1990-05-13", "10 Wed 1990-05-30", "11 Tue 1990-07-31"};
    HolidayList list;
    EXPECT_EQ(list_text(5750, HEB, &list), want);
    EXPECT_EQ(list.shavuot_weekday, 4);
}

TEST(ComputeHolidays, CivilViewOf5750CoversCivilYear1990) {
    const std::vector<std::string> want = {
        "6 Sha 1990-02-10",  "7 Sun 1990-03-11",  "8 Tue 1990-04-10", "9 Sun 1990-05-13",
        "10 Wed 1990-05-30", "11 Tue 1990-07-31", "0 Thu 1990-09-20", "1 Sha 1990-09-29",
        "2 Thu 1990-10-04",  "3 Thu 1990-10-11",  "4 Fri 1990-10-12", "5 Wed 1990-12-12"};
    HolidayList list;
    EXPECT_EQ(list_text(5750, CIV, &list), want);
    EXPECT_EQ(list.shavuot_weekday, 4);
}

TEST(ComputeHolidays, ShavuotWeekdayIsThatOfSixSivanInEitherView) {
    // 5784: 13 months, 6 Sivan on Wednesday; 5785: Monday; 5587: Friday.
    for (const auto& [year, weekday] :
         {std::pair<int16_t, int16_t>{5784, 4}, {5785, 2}, {5587, 6}}) {
        SCOPED_TRACE(year);
        for (const ViewMode view : {HEB, CIV}) {
            HolidayList list;
            list_text(year, view, &list);
            EXPECT_EQ(list.shavuot_weekday, weekday);
        }
    }
}

TEST(ComputeHolidays, FastOfAvOnASaturdayKeepsOneLineOnNineAv) {
    // 9 Av 5779 was a Saturday; the Sunday form is not listed.
    const std::vector<std::string> lines = list_text(5779, HEB);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines.back(), "11 Sha 2019-08-10");
}

}  // namespace
}  // namespace orv
