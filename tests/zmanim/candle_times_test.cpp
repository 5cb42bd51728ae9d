/*
 * Checks the announced times of candle lighting, havdalah, fasts and Chanukah to the minute. Each
 * table row builds its day with of() and its custom with minutes_before(); candle_time turns them
 * into an instant, announced_minute rounds that according to the day, and utc_minute formats it
 * for comparison as text. A separate test covers Tromsø, where candle_time must return no value.
 */
#include "zmanim/candle_times.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

namespace orv {
namespace {

using namespace std::chrono;

constexpr Place NEW_YORK{40.71427, -74.00597, 0};
constexpr Place JERUSALEM{31.76904, 35.21633, 0};
constexpr Place TROMSO{69.6489, 18.9551, 0};

// The announced minute in UTC, as "HH:MM" of the UTC day.
std::string utc_minute(SolarTime t) {
    // floor rounds towards the past even before 1970, so the remainder stays from 0 up to 24
    // hours. The date is dropped: the New York fast of 10 August 2000 ends at 00:33 on the
    // following UTC day.
    const auto day = floor<days>(t);
    const hh_mm_ss<milliseconds> hms{t - day};
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()));
    return text;
}

CandleDay of(CandleKind kind, bool av = false, ChanukahTime when = ChanukahTime::nightfall) {
    CandleDay c;
    c.kind = kind;
    c.fast_of_av = av;
    c.chanukah_time = when;
    return c;
}

struct Case {
    Place place;
    sys_days day;
    CandleDay what;
    CandleCustom custom;
    const char* utc;  // the announced minute, UTC
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.why;
}

class CandleTimes : public ::testing::TestWithParam<Case> {};

TEST_P(CandleTimes, AnnouncedAtTheRightMinute) {
    const Case& c = GetParam();
    const std::optional<SolarTime> t = candle_time(c.place, c.day, c.what, c.custom);
    ASSERT_TRUE(t);
    // Rounding depends on the kind of day: a Jerusalem sunset between 15:24 and 15:25 UTC, less 40
    // minutes, is cut to 14:44, while havdalah goes to the nearest minute.
    EXPECT_EQ(utc_minute(announced_minute(*t, c.what)), c.utc);
}

// An omitted fast_end leaves the custom without a fixed fast end. The Israeli row passes one:
// 16:06 is 15 minutes after a sunset near 15:51 UTC.
CandleCustom minutes_before(int n, std::optional<int> fast_end = std::nullopt) {
    CandleCustom c;
    c.candle_minutes = n;
    c.fast_end_minutes = fast_end;
    return c;
}

// The expected minutes are the peers' (local time less the zone's offset).
INSTANTIATE_TEST_SUITE_P(
    Table, CandleTimes,
    ::testing::Values(
        Case{JERUSALEM, sys_days{2027y / 10 / 1}, of(CandleKind::candles), minutes_before(40),
             "14:44", "Jerusalem lights 40 minutes before sunset, rounded down"},
        Case{NEW_YORK, sys_days{2027y / 9 / 25}, of(CandleKind::havdalah), minutes_before(18),
             "23:29", "havdalah when the sun is 8.5 degrees down, to the nearest minute"},
        Case{NEW_YORK, sys_days{2000y / 8 / 10}, of(CandleKind::fast_ends, true),
             minutes_before(18), "00:33", "the fast of Av ends at 6.45 degrees"},
        Case{JERUSALEM, sys_days{2000y / 3 / 20}, of(CandleKind::fast_ends),
             minutes_before(40, ISRAEL_FAST_END_MINUTES), "16:06",
             "in Israel a minor fast ends 15 minutes after sunset"},
        Case{JERUSALEM, sys_days{2000y / 3 / 20}, of(CandleKind::fast_begins), minutes_before(40),
             "02:31", "a minor fast begins at dawn, 16.1 degrees"},
        Case{NEW_YORK, sys_days{2027y / 12 / 26}, of(CandleKind::chanukah), minutes_before(18),
             "21:58", "Chanukah on a weekday: 13.5 minutes before 7.083 degrees"}));

// Where the sun does not set, there is no time to give.
TEST(CandleTimesPolar, NoneWhereTheSunDoesNotSet) {
    const CandleCustom custom;
    EXPECT_FALSE(candle_time(TROMSO, sys_days{2027y / 6 / 18}, of(CandleKind::candles), custom));
    EXPECT_FALSE(candle_time(TROMSO, sys_days{2027y / 6 / 19}, of(CandleKind::havdalah), custom));
    // In December the sun stays below the horizon all day, so there is no sunset to count back
    // from.
    EXPECT_FALSE(candle_time(TROMSO, sys_days{2027y / 12 / 17}, of(CandleKind::candles), custom));
}

}  // namespace
}  // namespace orv
