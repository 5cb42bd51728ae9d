// Weekdays: 1 = Sunday .. 7 = Shabbat (Saturday) everywhere, and the one
// rule that turns a count of days into one.
#pragma once

#include <cstdint>

namespace orv {

inline constexpr int16_t SUNDAY = 1;
inline constexpr int16_t MONDAY = 2;
inline constexpr int16_t TUESDAY = 3;
inline constexpr int16_t WEDNESDAY = 4;
inline constexpr int16_t THURSDAY = 5;
inline constexpr int16_t FRIDAY = 6;
inline constexpr int16_t SATURDAY = 7;

inline constexpr int32_t DAYS_PER_WEEK = 7;

// Weekday 1..7 of a count of days (>= 0): the count modulo 7, with 7 for 0.
constexpr int16_t weekday_of_count(int32_t days) {
    const int32_t w = days % DAYS_PER_WEEK;
    return static_cast<int16_t>(w == 0 ? DAYS_PER_WEEK : w);
}

// The weekday `days` (0..6) days after weekday 1..7; a longer count goes
// through weekday_of_count.
constexpr int16_t weekday_after(int16_t weekday, int32_t days) {
    const int32_t w = weekday + days;
    return static_cast<int16_t>(w > DAYS_PER_WEEK ? w - DAYS_PER_WEEK : w);
}

// The weekday `days` (0..6) days before weekday 1..7.
constexpr int16_t weekday_before(int16_t weekday, int32_t days) {
    const int32_t w = weekday - days;
    return static_cast<int16_t>(w < 1 ? w + DAYS_PER_WEEK : w);
}

static_assert(weekday_of_count(0) == SATURDAY && weekday_of_count(8) == SUNDAY);
static_assert(weekday_after(SATURDAY, 1) == SUNDAY && weekday_after(FRIDAY, 2) == SUNDAY);
static_assert(weekday_before(SUNDAY, 1) == SATURDAY && weekday_before(MONDAY, 2) == SATURDAY);

}  // namespace orv
