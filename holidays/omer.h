// The counting of the Omer: the 49 days from the second day of Pesach,
// 16 Nissan, to the eve of Shavuot, 5 Sivan, each counted by its number.
#pragma once

#include <cstdint>

#include "calendar/hebrew_calendar.h"
#include "calendar/hebrew_month.h"

namespace orv {

inline constexpr int16_t OMER_DAYS = 49;

// The day of the Omer (1..49) that a Hebrew date counts, 0 outside the
// count. Nissan always has 30 days and Iyar 29, so the count is the same in
// every year: 16..30 Nissan are days 1..15, Iyar days 16..44, 1..5 Sivan days
// 45..49. Precondition: the date exists.
constexpr int16_t omer_day(const HebrewDate& date) {
    constexpr int16_t nissan_counted = 15;  // 16..30 Nissan
    constexpr int16_t iyar_days = 29;
    switch (month_of(date)) {
        case HebrewMonth::nissan:
            return date.day > nissan_counted ? static_cast<int16_t>(date.day - nissan_counted) : 0;
        case HebrewMonth::iyar:
            return static_cast<int16_t>(nissan_counted + date.day);
        case HebrewMonth::sivan: {
            const auto day = static_cast<int16_t>(nissan_counted + iyar_days + date.day);
            return day <= OMER_DAYS ? day : 0;
        }
        default:
            return 0;
    }
}

}  // namespace orv
