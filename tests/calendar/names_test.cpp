// Month and weekday names in both scripts, by the numbers callers pass.
#include "calendar/names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace orv {
namespace {

struct MonthNameRow {
    int16_t month;
    int16_t month_count;
    const char* english;
    const char* hebrew_utf8;  // reading order, as a reader writes it
};

std::ostream& operator<<(std::ostream& os, const MonthNameRow& r) {
    return os << "month " << r.month << " of a " << r.month_count << "-month year";
}

// The code page 862 display-order bytes of a reading-order UTF-8 text, built
// here letter by letter rather than by the library's converter.
std::string display_bytes(std::string_view utf8) {
    std::string reading;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            reading += static_cast<char>(b);
            ++i;
        } else {
            // Hebrew letters are U+05D0..U+05EA: bytes 0xD7 0x90..0xAA.
            const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
            reading += static_cast<char>(0x80 + (b1 - 0x90));
            i += 2;
        }
    }
    return {reading.rbegin(), reading.rend()};
}

class MonthNames : public testing::TestWithParam<MonthNameRow> {};

TEST_P(MonthNames, EnglishAndHebrew) {
    const MonthNameRow& r = GetParam();
    EXPECT_STREQ(hebrew_month_name(r.month, r.month_count), r.english);
    EXPECT_EQ(std::string(hebrew_month_name_he(r.month, r.month_count)),
              display_bytes(r.hebrew_utf8));
}

INSTANTIATE_TEST_SUITE_P(
    Months, MonthNames,
    testing::Values(MonthNameRow{0, 12, "------", "-----"}, MonthNameRow{0, 13, "------", "-----"},
                    MonthNameRow{1, 12, "Tishre", "תשרי"}, MonthNameRow{5, 13, "Shvat", "שבט"},
                    MonthNameRow{6, 12, "Adar", "אדר"}, MonthNameRow{7, 12, "Nissan", "ניסן"},
                    MonthNameRow{12, 12, "Elul", "אלול"}, MonthNameRow{6, 13, "Adar I", "אדר א"},
                    MonthNameRow{7, 13, "Adar II", "אדר ב"}, MonthNameRow{8, 13, "Nissan", "ניסן"},
                    MonthNameRow{12, 13, "Av", "אב"}, MonthNameRow{13, 13, "Elul", "אלול"}));

TEST(HebrewText, StoredInDisplayOrder) {
    // "תשרי" and "יום א'" as the screen holds them.
    EXPECT_EQ(std::string(hebrew_month_name_he(1, 12)), "\x89\x98\x99\x9A");
    EXPECT_EQ(std::string(weekday_name_he(7)), "'\x80 \x8D\x85\x89");
}

struct WeekdayRow {
    int16_t n;
    const char* english;      // weekday_name(n)
    const char* hebrew_utf8;  // weekday_name_he(n): weekday 8 - n
};

std::ostream& operator<<(std::ostream& os, const WeekdayRow& r) {
    return os << "n = " << r.n;
}

class WeekdayNames : public testing::TestWithParam<WeekdayRow> {};

TEST_P(WeekdayNames, EnglishByWeekdayHebrewByColumn) {
    const WeekdayRow& r = GetParam();
    EXPECT_STREQ(weekday_name(r.n), r.english);
    EXPECT_EQ(std::string(weekday_name_he(r.n)), display_bytes(r.hebrew_utf8));
}

INSTANTIATE_TEST_SUITE_P(
    Weekdays, WeekdayNames,
    testing::Values(WeekdayRow{0, "---------", "------"}, WeekdayRow{8, "---------", "------"},
                    WeekdayRow{-1, "---------", "------"},
                    WeekdayRow{1, "Sunday", "שבת"},  // column 1 is Shabbat
                    WeekdayRow{2, "Monday", "יום ו'"}, WeekdayRow{4, "Wednesday", "יום ד'"},
                    WeekdayRow{7, "Shabbat", "יום א'"}));  // column 7 is Sunday

TEST(CivilMonthNames, MixedForms) {
    EXPECT_STREQ(civil_month_name(0), "-----");
    EXPECT_STREQ(civil_month_name(1), "Jan");
    EXPECT_STREQ(civil_month_name(3), "March");
    EXPECT_STREQ(civil_month_name(9), "Sept");
    EXPECT_STREQ(civil_month_name(12), "Dec");
}

}  // namespace
}  // namespace orv
