// The Omer count on the Hebrew dates around its ends and its months, in a
// common and a leap year (where Nissan stands one index later).
#include "holidays/omer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

#include "calendar/hebrew_calendar.h"

namespace orv {
namespace {

struct OmerCase {
    int16_t year;
    HebrewMonth month;
    int16_t day;
    // The expected count, 1 to 49, or 0 for a day outside the Omer.
    int16_t omer;
};

std::ostream& operator<<(std::ostream& os, const OmerCase& c) {
    return os << c.day << " of month " << static_cast<int>(c.month) << " " << c.year;
}

class OmerOfDate : public testing::TestWithParam<OmerCase> {};

TEST_P(OmerOfDate, CountsFromTheSecondDayOfPesach) {
    const OmerCase& c = GetParam();
    // The count runs across month ends: 16 to 30 Nissan give 15 days, so 18 Iyar is 15 + 18 = 33,
    // and after the 29 days of Iyar 5 Sivan is 15 + 29 + 5 = 49.
    EXPECT_EQ(omer_day(hebrew_date(c.year, c.month, c.day)), c.omer);
}

// 5785 has 12 months, 5784 13.
INSTANTIATE_TEST_SUITE_P(
    Dates, OmerOfDate,
    testing::Values(
        OmerCase{5785, HebrewMonth::nissan, 15, 0}, OmerCase{5785, HebrewMonth::nissan, 16, 1},
        OmerCase{5785, HebrewMonth::nissan, 22, 7}, OmerCase{5785, HebrewMonth::nissan, 30, 15},
        OmerCase{5785, HebrewMonth::iyar, 1, 16}, OmerCase{5785, HebrewMonth::iyar, 18, 33},
        OmerCase{5785, HebrewMonth::iyar, 29, 44}, OmerCase{5785, HebrewMonth::sivan, 1, 45},
        OmerCase{5785, HebrewMonth::sivan, 5, 49}, OmerCase{5785, HebrewMonth::sivan, 6, 0},
        OmerCase{5785, HebrewMonth::adar, 16, 0}, OmerCase{5785, HebrewMonth::tishre, 16, 0},
        OmerCase{5785, HebrewMonth::tammuz, 1, 0}, OmerCase{5784, HebrewMonth::adar, 16, 0},
        OmerCase{5784, HebrewMonth::adar, 29, 0}, OmerCase{5784, HebrewMonth::nissan, 16, 1},
        OmerCase{5784, HebrewMonth::iyar, 29, 44}, OmerCase{5784, HebrewMonth::sivan, 5, 49},
        OmerCase{5784, HebrewMonth::sivan, 6, 0}));

// Every year counts 49 days, one a day from 16 Nissan on.
TEST(Omer, EachYearCounts49ConsecutiveDays) {
    for (int16_t year = 5600; year <= 5900; ++year) {
        // Steps along civil days from here and converts each back to a Hebrew date, so the test
        // needs no month lengths of its own.
        const std::chrono::sys_days first = to_day(hebrew_date(year, HebrewMonth::nissan, 16));
        // 15 Nissan, the first day of Pesach, is still outside the count.
        EXPECT_EQ(omer_day(to_hebrew(first - std::chrono::days{1})), 0) << year;
        // Day n lies n - 1 days after the first, so n = 1 is 16 Nissan itself.
        for (int16_t n = 1; n <= OMER_DAYS; ++n)
            ASSERT_EQ(omer_day(to_hebrew(first + std::chrono::days{n - 1})), n) << year;
        // 49 days after 16 Nissan is 6 Sivan, Shavuot, where the count must have dropped back to
        // 0.
        EXPECT_EQ(omer_day(to_hebrew(first + std::chrono::days{OMER_DAYS})), 0) << year;
    }
}

}  // namespace
}  // namespace orv
