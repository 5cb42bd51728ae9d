/*
 * Turns the system clock into civil dates and whole-second timestamps.
 */
#include "platform/clock/clock.h"

#include <limits>

namespace orv {

ClockDate clock_date_from(const std::tm* parts, bool after) {
    if (parts == nullptr) {
        return after ? ClockDate{std::numeric_limits<int64_t>::max(), 12, 31}
                     : ClockDate{std::numeric_limits<int64_t>::min(), 1, 1};
    }
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 give January 2025; widening first
    // keeps the sum from overflowing int.
    return ClockDate{int64_t{parts->tm_year} + 1900, parts->tm_mon + 1, parts->tm_mday};
}

ClockDate local_today() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    return clock_date_from(localtime_r(&now, &parts), now > 0);
}

std::chrono::sys_seconds clock_now() {
    return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
}

}  // namespace orv
