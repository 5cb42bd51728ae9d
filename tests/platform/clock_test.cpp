// Today's date from the clock: the year in full, and saturated (never wrapped)
// where the emulated PC's 16-bit year cannot hold it.
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "platform/terminal/terminal_backend.h"

namespace orv {
namespace {

std::tm broken_down(long year, int month, int day) {
    std::tm parts{};
    parts.tm_year = static_cast<int>(year - 1900);
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    return parts;
}

// Years beyond 16 bits saturate (the shell then shows its last month), never
// wrap: year 67559 once came out as 2023.
TEST(Clock, YearsBeyondSixteenBitsSaturate) {
    const std::tm far_parts = broken_down(67559, 4, 1);
    const ClockDate far = clock_date_from(&far_parts, true);
    EXPECT_EQ(far.year, 67559);
    const LocalDate far_local = saturated_local_date(far);
    EXPECT_EQ(far_local.year, std::numeric_limits<int16_t>::max());
    EXPECT_EQ(far_local.month, 12);
    EXPECT_EQ(far_local.day, 31);

    const std::tm early_parts = broken_down(-40000, 4, 1);
    const LocalDate early = saturated_local_date(clock_date_from(&early_parts, false));
    EXPECT_EQ(early.year, std::numeric_limits<int16_t>::min());
    EXPECT_EQ(early.month, 1);
    EXPECT_EQ(early.day, 1);

    const std::tm today_parts = broken_down(2024, 10, 3);
    const LocalDate today = saturated_local_date(clock_date_from(&today_parts, true));
    EXPECT_EQ(today.year, 2024);
    EXPECT_EQ(today.month, 10);
    EXPECT_EQ(today.day, 3);
}

// A clock localtime cannot break down lies beyond every year on its side.
TEST(Clock, AClockBeyondTheCLibraryIsTheFarthestDateOnItsSide) {
    const ClockDate after = clock_date_from(nullptr, true);
    EXPECT_EQ(after.year, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(saturated_local_date(after).year, std::numeric_limits<int16_t>::max());
    const ClockDate before = clock_date_from(nullptr, false);
    EXPECT_EQ(before.year, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(saturated_local_date(before).month, 1);
}

// local_today is the local civil date: east of UTC it is already the next day
// when UTC's clock is late in the evening, which a UTC reading would miss.
TEST(Clock, TodayIsTheLocalCivilDate) {
    const char* saved = std::getenv("TZ");
    const std::string old = saved ? saved : "";
    for (const char* zone : {"UTC0", "XYZ-14", "XYZ+12"}) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        const std::time_t now = std::time(nullptr);
        std::tm parts{};
        ASSERT_NE(localtime_r(&now, &parts), nullptr);
        const ClockDate today = local_today();
        // Unless midnight passed between the two readings.
        if (std::time(nullptr) / 60 != now / 60) continue;
        EXPECT_EQ(today.year, parts.tm_year + 1900) << zone;
        EXPECT_EQ(today.month, parts.tm_mon + 1) << zone;
        EXPECT_EQ(today.day, parts.tm_mday) << zone;
    }
    if (saved) {
        ::setenv("TZ", old.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace
}  // namespace orv
