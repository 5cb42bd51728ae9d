// orv-date's civil dates: read strictly as YYYY-MM-DD, written back the same
// way, and kept to its years 0001..9999.
#include "date/calendar_day.h"

#include <gtest/gtest.h>

namespace orv::date {
namespace {

using namespace std::chrono;

TEST(CalendarDay, CivilDatesAreReadStrictly) {
    EXPECT_TRUE(parse_civil_day("2024-02-29"));
    EXPECT_FALSE(parse_civil_day("2023-02-29"));
    EXPECT_FALSE(parse_civil_day("2024-2-29"));
    EXPECT_FALSE(parse_civil_day("2024-02-30"));
    EXPECT_FALSE(parse_civil_day("20240229"));
    EXPECT_FALSE(in_civil_range(CivilDay{year{0}, month{12}, day{31}}));
    EXPECT_TRUE(in_civil_range(CivilDay{year{9999}, month{12}, day{31}}));
}

// Four-digit years and two-digit months and days, zero-padded, at both ends
// of the range; what is written reads back as the same day.
TEST(CalendarDay, CivilDatesAreWrittenPadded) {
    for (const char* text : {"0001-01-01", "0987-06-05", "2024-02-29", "9999-12-31"}) {
        const std::optional<CivilDay> c = parse_civil_day(text);
        ASSERT_TRUE(c) << text;
        EXPECT_EQ(format_civil_day(Day{*c}), text);
    }
}

}  // namespace
}  // namespace orv::date
