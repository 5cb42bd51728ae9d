// The Hebrew calendar on one serial day count, std::chrono::sys_days: the
// molad of any month, the day of 1 Tishre after the postponements, the shape
// of a year, and the conversions between a day and its Hebrew date. The
// full-screen program's named computations (calendar/hebrew_year.h,
// calendar/civil_calendar.h) and orv-date stand on it. Pure arithmetic.
#pragma once

#include <chrono>
#include <cstdint>

#include "calendar/hebrew_month.h"
#include "calendar/hebrew_year.h"
#include "calendar/weekday.h"

namespace orv {

// The Hebrew years the arithmetic below holds for: the year and the year
// after it fit int16_t, and the parts sum of the molad of any month up to the
// year after the last fits int32_t (checked below; the hour and day sums are
// smaller). orv-date reaches 3759..13762 of them.
inline constexpr int16_t FIRST_CALENDAR_YEAR = 1;
inline constexpr int16_t LAST_CALENDAR_YEAR = 32766;

static_assert(int64_t{MEAN_MONTH_PARTS} *
                          (months_before_year(LAST_CALENDAR_YEAR + 1) + LEAP_YEAR_MONTHS - 1) +
                      EPOCH_MOLAD_PARTS <=
                  INT32_MAX,
              "the parts sum of a molad must fit 32 bits");

// A molad on the calendar's own day count: day_number counts days from day 0
// of the epoch molad's week (the epoch molad falls on day 2, a Monday), so
// that its value modulo 7 is the weekday (0 standing for 7). Hours count from
// the evening that begins the day.
struct MoladTime {
    int32_t day_number = 0;
    Molad molad;  // weekday 1..7, hour 0..23, parts 0..1079
};

// The molad of the month at `index` (0 Tishre; 0..12, the months of the year
// `year` and, past its last, those of the next) of `year`
// (FIRST_CALENDAR_YEAR..LAST_CALENDAR_YEAR): the epoch molad plus that many
// mean months, the parts carried into hours and the hours into days.
constexpr MoladTime molad_of_month(int16_t year, int16_t index) {
    const int32_t months = months_before_year(year) + index;
    const int32_t parts = MEAN_MONTH_PARTS * months + EPOCH_MOLAD_PARTS;
    const int32_t hours = MEAN_MONTH_HOURS * months + EPOCH_MOLAD_HOURS + parts / PARTS_PER_HOUR;
    const int32_t day = MEAN_MONTH_DAYS * months + EPOCH_MOLAD_DAY + hours / HOURS_PER_DAY;
    return {day, Molad{weekday_of_count(day), static_cast<int16_t>(hours % HOURS_PER_DAY),
                       static_cast<int16_t>(parts % PARTS_PER_HOUR)}};
}

// Day number (as MoladTime counts them) of 1 Tishre of `year` (in range):
// the Tishre molad's day, moved on 0..2 days to the weekday that
// compute_new_year_weekday gives after the postponements.
constexpr int32_t new_year_day_number(int16_t year) {
    const MoladTime t = molad_of_month(year, 0);
    const Molad& m = t.molad;
    const int16_t weekday = compute_new_year_weekday(
        m.day, m.hour, m.part, months_in_year(year - 1), months_in_year(year));
    return t.day_number + (weekday - m.day + DAYS_PER_WEEK) % DAYS_PER_WEEK;
}

// Weekday 1..7 of 1 Tishre of `year` (in range).
constexpr int16_t new_year_weekday(int16_t year) {
    return weekday_of_count(new_year_day_number(year));
}

// 1 Tishre 5785 fell on Thursday 3 October 2024: the one fixed point that
// ties the calendar's day numbers to sys_days.
inline constexpr int16_t ANCHOR_HEBREW_YEAR = 5785;
inline constexpr std::chrono::sys_days ANCHOR_NEW_YEAR{std::chrono::year{2024} /
                                                       std::chrono::October / 3};

// The sys_days count of day number 0.
inline constexpr int32_t DAY_NUMBER_ZERO =
    ANCHOR_NEW_YEAR.time_since_epoch().count() - new_year_day_number(ANCHOR_HEBREW_YEAR);

// The day whose day number is `day_number` (the Hebrew day, which begins at
// the evening before that civil day).
constexpr std::chrono::sys_days day_of_number(int32_t day_number) {
    return std::chrono::sys_days{std::chrono::days{day_number + DAY_NUMBER_ZERO}};
}

// The day of 1 Tishre of `year` (in range), after the postponements.
constexpr std::chrono::sys_days hebrew_new_year(int16_t year) {
    return day_of_number(new_year_day_number(year));
}

static_assert(hebrew_new_year(ANCHOR_HEBREW_YEAR) == ANCHOR_NEW_YEAR);

// Weekday 1..7 (1 = Sunday, 7 = Shabbat) of a day.
constexpr int16_t weekday_of(std::chrono::sys_days day) {
    // std::chrono counts Sunday as 0.
    return static_cast<int16_t>(std::chrono::weekday{day}.c_encoding() + 1);
}

// Everything about the shape of one Hebrew year.
struct YearShape {
    int16_t year = 0;
    int16_t month_count = 0;  // 12 or 13
    int16_t length = 0;       // 353..355 or 383..385 days
    int16_t year_type = 0;    // YEAR_DEFICIENT, YEAR_REGULAR, YEAR_COMPLETE
    MonthArray month_lengths{};
    std::chrono::sys_days new_year{};  // 1 Tishre
    int16_t new_year_weekday = 0;      // 1..7, 1 = Sunday
};

// The shape of `year` (in range): its type by classify_year from this and
// next year's new-year weekdays, its month lengths by fill_month_lengths.
YearShape year_shape(int16_t year);

// The Hebrew date of a day of years FIRST_CALENDAR_YEAR..LAST_CALENDAR_YEAR.
HebrewDate to_hebrew(std::chrono::sys_days day);

// The day of a Hebrew date. Precondition: the date exists (valid_hebrew_date).
std::chrono::sys_days to_day(const HebrewDate& date);
// The same with the shape of date.year already at hand.
std::chrono::sys_days to_day(const HebrewDate& date, const YearShape& shape);

// Whether the year is in range and the month index and day exist in it.
bool valid_hebrew_date(const HebrewDate& date);

// The date `day` of month `month` of `year`, the month placed in the year by
// month_index. Precondition: adar_i only in a 13-month year.
constexpr HebrewDate hebrew_date(int16_t year, HebrewMonth month, int16_t day) {
    return HebrewDate{year, month_index(month, months_in_year(year)), day};
}

// The month of a date by what it is.
constexpr HebrewMonth month_of(const HebrewDate& date) {
    return month_at(date.month, months_in_year(date.year));
}

}  // namespace orv
