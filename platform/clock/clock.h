// The system clock: the one place where the programs read today's date.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace orv {

// A civil date of the proleptic Gregorian calendar with its year in full.
struct ClockDate {
    int64_t year = 0;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};

// The civil date of broken-down time `parts` as localtime_r gave it. Null
// `parts` is a clock beyond what the C library can break down: the farthest
// date on its side, 31 December of INT64_MAX when `after` (the clock is past
// the epoch), else 1 January of INT64_MIN.
ClockDate clock_date_from(const std::tm* parts, bool after);

// Today's civil date in local time (the time zone of TZ or the system's).
ClockDate local_today();

// The system clock's time now, to the second (UTC, as a timestamp).
std::chrono::sys_seconds clock_now();

}  // namespace orv
