// Known values of the Hebrew year arithmetic: worked years, the boundaries of
// every postponement, the classification and the month-length patterns.
#include "calendar/hebrew_year.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orv {
namespace {

// One year's expected results. months_before is the month count of the year just before, not a
// running total: 5761 has 13 because 5760 is a 13-month year. Weekdays run from 1 for Sunday to 7
// for Shabbat, and molad hours start at the evening before, so 18h is noon.
struct YearRow {
    int16_t year;
    int16_t position;
    Molad tishre_molad;
    int16_t months_before;
    int16_t month_count;
    int16_t new_year_weekday;
    int16_t year_type;
    int16_t days;
};

// googletest finds this by argument lookup and uses it to describe the row when a case fails.
std::ostream& operator<<(std::ostream& os, const YearRow& r) {
    return os << "year " << r.year << " (position " << r.position << ", molad "
              << r.tishre_molad.day << "/" << r.tishre_molad.hour << "h" << r.tishre_molad.part
              << "p)";
}

class WorkedYears : public testing::TestWithParam<YearRow> {};

// Checks one compute_year_facts call from the molad through to the length, so a failure in the
// first expectations usually explains those after it.
TEST_P(WorkedYears, MoladWeekdayTypeAndLength) {
    const YearRow& r = GetParam();
    EXPECT_EQ(cycle_position(r.year), r.position);
    const YearFacts f = compute_year_facts(r.year);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((Molad{f.data.molad_day[0], f.data.molad_hour[0], f.data.molad_part[0]}),
              r.tishre_molad);
    EXPECT_EQ(f.data.months_before, r.months_before);
    EXPECT_EQ(f.data.month_count, r.month_count);
    EXPECT_EQ(f.data.new_year_weekday, r.new_year_weekday);
    EXPECT_EQ(f.data.year_type, r.year_type);
    EXPECT_EQ(f.days, r.days);
}

// 5760 shows the chain: its molad on day 6 at 21h is past noon, so the new year moves to day 7,
// and 13 months of a complete year give 385 days. 5966 is divisible by 19 and must give position
// 19, not 0.
INSTANTIATE_TEST_SUITE_P(
    Years, WorkedYears,
    testing::Values(YearRow{5760, 3, {6, 21, 801}, 12, 13, 7, YEAR_COMPLETE, 385},
                    YearRow{5761, 4, {5, 19, 310}, 13, 12, 7, YEAR_DEFICIENT, 353},
                    YearRow{5766, 9, {2, 16, 876}, 13, 12, 3, YEAR_REGULAR, 354},
                    YearRow{5785, 9, {5, 9, 391}, 13, 12, 5, YEAR_COMPLETE, 355},
                    YearRow{5786, 10, {2, 18, 187}, 12, 12, 3, YEAR_REGULAR, 354},
                    YearRow{5789, 13, {3, 9, 368}, 12, 12, 5, YEAR_REGULAR, 354},
                    // The last year of the range needs 73777 months of 32-bit sums.
                    YearRow{5966, 19, {7, 20, 685}, 12, 13, 2, YEAR_DEFICIENT, 383}));

// Each molad is 1 day 12h 793p after the one before, modulo the week. From 5/9h391p the sum is
// 6/21h1184p, which carries to 6/22h104p; the third month wraps past Shabbat to day 1.
TEST(ComputeMolads, MonthsOf5785FollowEachOther) {
    HebrewYearData d;
    compute_molads(5785, d);
    const std::array<Molad, 4> expected = {Molad{5, 9, 391}, Molad{6, 22, 104}, Molad{1, 10, 897},
                                           Molad{2, 23, 610}};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ((Molad{d.molad_day[i], d.molad_hour[i], d.molad_part[i]}), expected[i])
            << "month " << i;
}

// Entry 12 keeps whatever it held when the year has 12 months, so readers must stop at
// month_count.
TEST(ComputeMolads, TwelveMonthYearLeavesEntryTwelve) {
    HebrewYearData d;
    // No real molad has a negative field, so -1 shows whether an entry was written.
    d.molad_day[12] = d.molad_hour[12] = d.molad_part[12] = -1;
    compute_molads(5785, d);
    EXPECT_EQ(d.molad_day[12], -1);
    EXPECT_EQ(d.molad_hour[12], -1);
    EXPECT_EQ(d.molad_part[12], -1);
    // Shows that the twelfth month was filled, so the untouched entry above is not just a call
    // that wrote nothing.
    EXPECT_NE(d.molad_day[11], -1);
    compute_molads(5784, d);  // 13 months: Elul is entry 12
    EXPECT_GE(d.molad_day[12], 1);
    EXPECT_LE(d.molad_day[12], 7);
}

struct NormaliseRow {
    int32_t day, hour, parts;
    Molad expected;
};

std::ostream& operator<<(std::ostream& os, const NormaliseRow& r) {
    return os << "(" << r.day << ", " << r.hour << ", " << r.parts << ")";
}

class Normalise : public testing::TestWithParam<NormaliseRow> {};

TEST_P(Normalise, CarriesPartsAndHoursIntoTheWeekday) {
    // A copy, because normalise_molad changes its three arguments in place and the parameter is
    // const.
    NormaliseRow r = GetParam();
    normalise_molad(r.day, r.hour, r.parts);
    EXPECT_EQ(r.day, r.expected.day);
    EXPECT_EQ(r.hour, r.expected.hour);
    EXPECT_EQ(r.parts, r.expected.part);
}

// For 5760, 56484801 parts are 52300 hours and 801 parts; the 907053 hours then make 37793 days
// and 21 hours, and 2103436 days leave 6 modulo 7.
INSTANTIATE_TEST_SUITE_P(
    Sums, Normalise,
    testing::Values(NormaliseRow{2065643, 854753, 56484801, {6, 21, 801}},  // 5760
                    NormaliseRow{7, 0, 0, {7, 0, 0}},      // a multiple of 7 is Shabbat
                    NormaliseRow{0, 0, 1080, {7, 1, 0}},   // one hour carried, day 0 -> 7
                    NormaliseRow{6, 23, 1080, {7, 0, 0}},  // a carry through both units
                    NormaliseRow{1, 0, 1079, {1, 0, 1079}}));

// Input for the weekday rules alone: the molad is given directly and need not belong to a real
// year. The two month counts matter because some postponements depend on the length of this year
// or the one before.
struct PostponementRow {
    Molad molad;
    int16_t months_before;
    int16_t month_count;
    int16_t expected;
    const char* why;
};

std::ostream& operator<<(std::ostream& os, const PostponementRow& r) {
    return os << r.why << ": molad " << r.molad.day << "/" << r.molad.hour << "h" << r.molad.part
              << "p, months " << r.months_before << "/" << r.month_count;
}

class Postponements : public testing::TestWithParam<PostponementRow> {};

TEST_P(Postponements, NewYearWeekday) {
    const PostponementRow& r = GetParam();
    EXPECT_EQ(compute_new_year_weekday(r.molad.day, r.molad.hour, r.molad.part, r.months_before,
                                       r.month_count),
              r.expected);
}

// Most limits are tested on both sides. Tuesday 9h204p matters because a 12-month year moves the
// molad on by 4 days 8h876p, to Shabbat 18h0p, so the next new year would be Monday and this year
// 356 days long. Monday 15h589p after a leap year means that year began from a Tuesday noon molad,
// moved to Thursday, and would have only 382 days.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, Postponements,
    testing::Values(
        PostponementRow{{2, 18, 0}, 12, 12, 3, "noon moves to the next day"},
        PostponementRow{{2, 17, 1079}, 12, 12, 2, "one part before noon stays"},
        PostponementRow{{7, 18, 0}, 12, 12, 2, "Shabbat after noon: Sunday, then Monday"},
        PostponementRow{{7, 17, 1079}, 12, 12, 7, "Shabbat before noon stays"},
        PostponementRow{{5, 18, 0}, 12, 12, 7, "Thursday after noon: Friday, then Shabbat"},
        PostponementRow{{1, 5, 0}, 12, 12, 2, "never on Sunday"},
        PostponementRow{{4, 5, 0}, 12, 12, 5, "never on Wednesday"},
        PostponementRow{{6, 5, 0}, 12, 12, 7, "never on Friday"},
        PostponementRow{{3, 9, 204}, 12, 12, 5, "Tuesday 9h204p, 12 months"},
        PostponementRow{{3, 9, 203}, 12, 12, 3, "Tuesday 9h203p, 12 months"},
        PostponementRow{{3, 20, 0}, 12, 12, 5, "Tuesday after noon, 12 months: Thursday outright"},
        PostponementRow{{3, 9, 204}, 12, 13, 3, "Tuesday 9h204p, 13 months: no move"},
        PostponementRow{
            {3, 18, 0}, 12, 13, 5, "Tuesday after noon, 13 months: Wednesday, then Thursday"},
        PostponementRow{{2, 15, 589}, 13, 12, 3, "Monday 15h589p after a leap year"},
        PostponementRow{{2, 15, 588}, 13, 12, 2, "Monday 15h588p after a leap year"},
        PostponementRow{{2, 16, 0}, 12, 12, 2, "Monday 16h after a common year"}));

// The weekdays of two consecutive new years and the months between them, which is enough to tell
// the three year types apart.
struct ClassifyRow {
    int16_t weekday, next_weekday, month_count, expected;
};

std::ostream& operator<<(std::ostream& os, const ClassifyRow& r) {
    return os << "weekdays " << r.weekday << " -> " << r.next_weekday << ", " << r.month_count
              << " months";
}

class Classify : public testing::TestWithParam<ClassifyRow> {};

TEST_P(Classify, YearType) {
    const ClassifyRow& r = GetParam();
    EXPECT_EQ(classify_year(r.weekday, r.next_weekday, r.month_count), r.expected);
}

// A regular year advances the weekday by 4 with 12 months (354 days) and by 6 with 13 (384 days).
// One less is deficient and one more complete, modulo 7: 7 to 7 over 13 months is an advance of 7,
// so complete. The row starting on 4, a weekday no new year falls on, tests the wrap-around.
INSTANTIATE_TEST_SUITE_P(
    Differences, Classify,
    testing::Values(ClassifyRow{7, 7, 13, YEAR_COMPLETE},   // 5760
                    ClassifyRow{7, 3, 12, YEAR_DEFICIENT},  // 5761
                    ClassifyRow{3, 7, 12, YEAR_REGULAR},    // 5766
                    ClassifyRow{4, 7, 12, YEAR_DEFICIENT},  // expected 1, next 7: difference 6
                    ClassifyRow{3, 2, 13, YEAR_REGULAR}, ClassifyRow{2, 7, 12, YEAR_COMPLETE}));

struct LengthsRow {
    int16_t month_count, year_type;
    MonthArray expected;  // entry 12 is 0 where the year has 12 months
};

std::ostream& operator<<(std::ostream& os, const LengthsRow& r) {
    return os << r.month_count << " months, type " << r.year_type;
}

class MonthLengths : public testing::TestWithParam<LengthsRow> {};

TEST_P(MonthLengths, Pattern) {
    const LengthsRow& r = GetParam();
    // Zeroed first because the whole array is compared, including entry 12 of a 12-month year.
    MonthArray lengths{};
    fill_month_lengths(r.month_count, r.year_type, lengths);
    EXPECT_EQ(lengths, r.expected);
}

// Only two entries vary with the type: a complete year lengthens entry 1 to 30, a deficient one
// shortens entry 2 to 29. A 13-month year inserts a 30-day month at entry 5 and shifts the rest
// along. The sums are 354, 353 and 355 days, or 384, 383 and 385.
INSTANTIATE_TEST_SUITE_P(
    Types, MonthLengths,
    testing::Values(LengthsRow{12, 0, {30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 0}},
                    LengthsRow{12, -1, {30, 29, 29, 29, 30, 29, 30, 29, 30, 29, 30, 29, 0}},
                    LengthsRow{12, 1, {30, 30, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 0}},
                    LengthsRow{13, 0, {30, 29, 30, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29}},
                    LengthsRow{13, -1, {30, 29, 29, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29}},
                    LengthsRow{13, 1, {30, 30, 30, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29}}));

}  // namespace
}  // namespace orv
