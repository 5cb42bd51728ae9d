// Hebrew numerals and names as orv-date writes them, and months as users
// write them.
#include "date/hebrew_text_utf8.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orv::date {
namespace {

// Checks the Hebrew text helpers in both directions: numbers and indices written out as UTF-8, and
// typed month names read back to an index. Two tables drive parameterized tests, one row a case,
// and the plain tests between them cover years, festival text, month names and weekdays. Month
// indices count from Tishrei as 0 and mean something only together with the year's month count,
// since a 13-month year has two Adars and shifts every month after them by one.
struct Numeral {
    int n;
    const char* text;
    const char* why;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `Numeral`; without it a failing row would be printed as raw bytes.
std::ostream& operator<<(std::ostream& os, const Numeral& r) {
    return os << r.n << " -> " << r.text << " (" << r.why << ")";
}
class Numerals : public testing::TestWithParam<Numeral> {};

TEST_P(Numerals, AreWrittenWithTheirMarks) {
    EXPECT_EQ(hebrew_numeral(GetParam().n), GetParam().text);
}

// The letters add up to the number: 787 is 400+300+80+7, 900 is 400+400+100, and 115 is 100+9+6
// because the 15 rule also holds after a hundred.
INSTANTIATE_TEST_SUITE_P(
    Table, Numerals,
    testing::Values(Numeral{1, "א׳", "one letter takes a geresh"},
                    Numeral{11, "י״א", "gershayim before the last letter"},
                    Numeral{15, "ט״ו", "not yod-he"}, Numeral{16, "ט״ז", "not yod-vav"},
                    Numeral{115, "קט״ו", "15 after a hundred"}, Numeral{30, "ל׳", "round tens"},
                    Numeral{400, "ת׳", "tav"},
                    Numeral{787, "תשפ״ז", "a year of the sixth millennium"},
                    Numeral{900, "תת״ק", "tav repeated for the hundreds above 400"},
                    Numeral{4761, "ד׳תשס״א", "thousands ahead of the rest"}));

TEST(HebrewText, YearsLeaveOutTheThousandsOnlyInTheSixthMillennium) {
    // The thousands are dropped and 787 is written alone.
    EXPECT_EQ(hebrew_year_numeral(5787), "תשפ״ז");
    // Nothing remains after the thousands here, so their letter has to stay or the result would be
    // empty.
    EXPECT_EQ(hebrew_year_numeral(5000), "ה׳");
    EXPECT_EQ(hebrew_year_numeral(6001), "ו׳א׳");
}

TEST(HebrewText, DisplayOrderBecomesReadingOrderWithMarks) {
    // "ט״ו בשבט" as the festival table holds it: display order, right-aligned.
    const char display[] = {'\x88', '\x81', '\x99', '\x81', ' ', '\x85', '"', '\x88', 0};
    // The padding disappears, the order is reversed and the ASCII quote comes out as a gershayim.
    EXPECT_EQ(utf8_from_display(std::string("    ") + display), "ט״ו בשבט");
    // Index 5 is Adar in either length of year; the 13 makes it the first of two.
    EXPECT_EQ(month_name_he(5, 13), "אדר א׳");
    EXPECT_EQ(month_name_he(5, 12), "אדר");
    EXPECT_EQ(weekday_name_he(1), "יום א׳");
    EXPECT_EQ(weekday_name_he(7), "שבת");
}

struct MonthSpelling {
    const char* text;
    int month_count;
    int index;  // -1: not a month of that year
};
std::ostream& operator<<(std::ostream& os, const MonthSpelling& m) {
    return os << m.text << " in a " << m.month_count << "-month year";
}
class MonthSpellings : public testing::TestWithParam<MonthSpelling> {};

// No month comes back as an empty optional, which -1 stands for here; real indices start at 0, so
// the two can't be confused.
TEST_P(MonthSpellings, ResolveAgainstTheYear) {
    const auto& m = GetParam();
    const std::optional<int> got = parse_hebrew_month(m.text, m.month_count);
    EXPECT_EQ(got.value_or(-1), m.index);
}

// Typed numbers count from 1, so "07" gives 6 and "13" gives 12, but only in a 13-month year.
// Digits split by a space, hyphen or underscore must not be joined: "1-3" is not 13, though
// "Adar-2" is accepted. "Adar II" in a 12-month year falls back to the one Adar, 5.
INSTANTIATE_TEST_SUITE_P(
    Table, MonthSpellings,
    testing::Values(
        MonthSpelling{"Tishrei", 12, 0}, MonthSpelling{"marcheshvan", 12, 1},
        MonthSpelling{"Adar", 12, 5}, MonthSpelling{"Adar", 13, 5}, MonthSpelling{"Adar I", 13, 5},
        MonthSpelling{"Adar II", 13, 6}, MonthSpelling{"adar2", 13, 6},
        MonthSpelling{"Adar Bet", 13, 6}, MonthSpelling{"Adar Aleph", 13, 5},
        MonthSpelling{"Adar II", 12, 5}, MonthSpelling{"Nisan", 12, 6},
        MonthSpelling{"Nissan", 13, 7}, MonthSpelling{"Elul", 13, 12}, MonthSpelling{"13", 13, 12},
        MonthSpelling{"13", 12, -1}, MonthSpelling{"0", 12, -1}, MonthSpelling{"אדר ב׳", 13, 6},
        MonthSpelling{"טבת", 12, 3}, MonthSpelling{"Tebeth", 12, -1}, MonthSpelling{"-1", 12, -1},
        MonthSpelling{"1 3", 13, -1}, MonthSpelling{"1-3", 13, -1}, MonthSpelling{"0 7", 13, -1},
        MonthSpelling{"1_2", 13, -1}, MonthSpelling{"07", 13, 6}, MonthSpelling{"Adar-2", 13, 6}));

}  // namespace
}  // namespace orv::date
