// The civil (Gregorian) calendar rules and the civil date of every Hebrew
// new year.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

namespace orv {

// Days of the civil months by month number 1..12; entry 0 is unused. February
// is stored as 28: callers add the 29th day in leap years.
inline constexpr std::array<int16_t, 13> CIVIL_MONTH_DAYS = {0,  31, 28, 31, 30, 31, 30,
                                                             31, 31, 30, 31, 30, 31};

// October day of 1 Tishre of the first year of each of the 20 cycles that
// begin with Hebrew year 5587 + 19 i (civil year 1826 + 19 i).
inline constexpr std::array<int16_t, 20> CYCLE_NEW_YEAR_DAY = {2, 2, 1, 2, 2, 3, 3, 3, 2, 2,
                                                               3, 4, 3, 2, 2, 3, 3, 2, 3, 4};

inline constexpr int16_t TABLE_FIRST_YEAR = 5587;
inline constexpr int16_t TABLE_LAST_YEAR = 5966;

// January of civil year C lies in Hebrew year C + 3760.
inline constexpr int16_t HEBREW_YEAR_OF_JANUARY = 3760;

// A civil date as the full-screen program holds it: the 16-bit record of its
// year context, month grid and festival table. The Hebrew calendar
// (calendar/hebrew_calendar.h) and orv-date count days as
// std::chrono::sys_days and write them as std::chrono::year_month_day;
// serial_day and civil_date_of below convert between the two.
struct CivilDate {
    int16_t year = 0;
    int16_t month = 0;  // 1..12
    int16_t day = 0;    // 1..31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// 1 if the civil year is a leap year, else 0.
constexpr int16_t is_civil_leap_year(int32_t year) {
    return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 1 : 0;
}

// Days of civil month 1..12 of `year`, February counting 29 in leap years.
constexpr int16_t civil_month_length(int16_t month, int32_t year) {
    return static_cast<int16_t>(CIVIL_MONTH_DAYS[static_cast<std::size_t>(month)] +
                                (month == 2 ? is_civil_leap_year(year) : 0));
}

// The serial day count of the civil side: days since 1 January 1970 as
// std::chrono counts them, in the proleptic Gregorian calendar. Dates are
// moved by a number of days through it rather than by month-end carries.
constexpr std::chrono::sys_days serial_day(const CivilDate& date) {
    return std::chrono::sys_days{std::chrono::year{date.year} /
                                 std::chrono::month{static_cast<unsigned>(date.month)} /
                                 std::chrono::day{static_cast<unsigned>(date.day)}};
}

// The civil date of a serial day (years -32768..32767).
constexpr CivilDate civil_date_of(std::chrono::sys_days day) {
    const std::chrono::year_month_day ymd{day};
    return CivilDate{static_cast<int16_t>(static_cast<int>(ymd.year())),
                     static_cast<int16_t>(static_cast<unsigned>(ymd.month())),
                     static_cast<int16_t>(static_cast<unsigned>(ymd.day()))};
}

// The civil date `days` (either sign) after `date`. The day of `date` may lie
// past its month's end (1..31 is not required): the count carries it on.
constexpr CivilDate civil_date_plus(const CivilDate& date, int32_t days) {
    const CivilDate first{date.year, date.month, 1};
    return civil_date_of(serial_day(first) + std::chrono::days{date.day - 1 + days});
}

static_assert(civil_date_plus(CivilDate{2024, 2, 28}, 1) == CivilDate{2024, 2, 29});
static_assert(civil_date_plus(CivilDate{1900, 2, 28}, 1) == CivilDate{1900, 3, 1});
static_assert(civil_date_plus(CivilDate{2025, 1, 1}, -1) == CivilDate{2024, 12, 31});

// The day after a valid civil date (the grid's step; cheaper than the serial
// count for a single day): past the month's end comes the 1st of the
// next month, after December January of the next year.
constexpr CivilDate next_civil_day(CivilDate date) {
    // No month ends before the shortest month's last day (and the leap-year
    // rule is then not needed).
    constexpr int16_t SHORTEST_MONTH =
        *std::min_element(CIVIL_MONTH_DAYS.begin() + 1, CIVIL_MONTH_DAYS.end());
    if (date.day >= 1 && date.day < SHORTEST_MONTH) {
        ++date.day;
        return date;
    }
    if (++date.day <= civil_month_length(date.month, date.year)) return date;
    date.day = 1;
    if (++date.month > 12) {
        date.month = 1;
        ++date.year;
    }
    return date;
}

struct CycleEntry {
    int16_t civil_year = 0;  // 1826 + 19 i
    int16_t day = 0;         // CYCLE_NEW_YEAR_DAY[i], a day of October
};

// The cycle entry of a Hebrew year 5587..5966; nothing outside that range.
std::optional<CycleEntry> find_cycle_entry(int16_t hebrew_year);

struct DeficientComplete {
    int16_t deficient = 0;
    int16_t complete = 0;
};

// How many of the years of its 19-year cycle before `hebrew_year` (>= 2) are
// deficient and how many complete; both 0 for a year in position 1.
DeficientComplete count_deficient_complete(int16_t hebrew_year);

// Civil date of 1 Tishre of `hebrew_year`. Within 5587..5966 it comes from the
// cycle table and the drift of the years since the cycle began; outside it,
// from the days elapsed since the calendar's epoch. Precondition: 2..30000
// (the program reaches 5585..5968, and 5500..6200 when the clock is wrong).
CivilDate civil_new_year_date(int16_t hebrew_year);

// The two methods, exposed so that they can be compared with each other.
std::optional<CivilDate> civil_new_year_date_from_table(int16_t hebrew_year);
CivilDate civil_new_year_date_from_epoch(int16_t hebrew_year);

}  // namespace orv
