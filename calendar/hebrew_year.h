// Hebrew year arithmetic: molads, the weekday of 1 Tishre after the
// postponements, the year's type and its month lengths. Pure integer
// arithmetic on the fixed constants of the calendar; no state.
#pragma once

#include <array>
#include <cstdint>

#include "calendar/hebrew_month.h"
#include "calendar/weekday.h"

namespace orv {

// Time units: a day has 24 hours, an hour 1080 parts. Hours count from the
// evening that begins the Hebrew day, so hour 18 is noon.
inline constexpr int32_t HOURS_PER_DAY = 24;
inline constexpr int32_t PARTS_PER_HOUR = 1080;

// The mean lunar month: 29 days 12 hours 793 parts.
inline constexpr int32_t MEAN_MONTH_DAYS = 29;
inline constexpr int32_t MEAN_MONTH_HOURS = 12;
inline constexpr int32_t MEAN_MONTH_PARTS = 793;

// The molad from which months are counted: Monday, 5 hours, 204 parts.
inline constexpr int32_t EPOCH_MOLAD_DAY = 2;
inline constexpr int32_t EPOCH_MOLAD_HOURS = 5;
inline constexpr int32_t EPOCH_MOLAD_PARTS = 204;

inline constexpr int32_t MONTHS_PER_CYCLE = 235;

// Month count of each year of the 19-year cycle, by position 1..19 (entry 0 is
// position 1). Leap years stand at positions 3, 6, 8, 11, 14, 17 and 19.
inline constexpr std::array<int16_t, 19> CYCLE_MONTHS = {12, 12, 13, 12, 12, 13, 12, 13, 12, 12,
                                                         13, 12, 12, 13, 12, 12, 13, 12, 13};

// Per-month arrays hold an entry for each month of a 13-month year; a
// 12-month year uses entries 0..11.
using MonthArray = std::array<int16_t, LEAP_YEAR_MONTHS>;

// A molad: weekday 1..7 (1 = Sunday), hour 0..23, parts 0..1079.
struct Molad {
    int16_t day = 0;
    int16_t hour = 0;
    int16_t part = 0;
    friend bool operator==(const Molad&, const Molad&) = default;
};

// Year type: -1 deficient (353/383 days), 0 regular, 1 complete (355/385).
inline constexpr int16_t YEAR_DEFICIENT = -1;
inline constexpr int16_t YEAR_REGULAR = 0;
inline constexpr int16_t YEAR_COMPLETE = 1;

// Days of a regular 12-month and a regular 13-month year.
inline constexpr int16_t REGULAR_COMMON_YEAR_DAYS = 354;
inline constexpr int16_t REGULAR_LEAP_YEAR_DAYS = 384;

// Position 1..19 of a Hebrew year in its cycle (year >= 1).
constexpr int16_t cycle_position(int32_t year) {
    const int32_t p = year % 19;
    return static_cast<int16_t>(p == 0 ? 19 : p);
}

// Month count (12 or 13) of a Hebrew year (year >= 1).
constexpr int16_t months_in_year(int32_t year) {
    return CYCLE_MONTHS[static_cast<std::size_t>(cycle_position(year) - 1)];
}

// How many of the years at positions 1 .. position - 1 of a 19-year cycle
// have 13 months (position 1..19).
constexpr int16_t leap_years_before_position(int32_t position) {
    int16_t n = 0;
    for (int32_t p = 1; p < position; ++p)
        n = static_cast<int16_t>(
            n + (CYCLE_MONTHS[static_cast<std::size_t>(p - 1)] == LEAP_YEAR_MONTHS));
    return n;
}

// Months of the years at positions 1 .. p - 1 of a 19-year cycle, by
// position p 1..19 (entry 0 unused): the sums of CYCLE_MONTHS, so that a
// year's month count needs no loop.
inline constexpr std::array<int16_t, 20> MONTHS_BEFORE_POSITION = [] {
    std::array<int16_t, 20> a{};
    for (int32_t p = 1; p <= 19; ++p)
        a[static_cast<std::size_t>(p)] =
            static_cast<int16_t>(COMMON_YEAR_MONTHS * (p - 1) + leap_years_before_position(p));
    return a;
}();

// Months from the epoch molad to the molad of Tishre of `year` (>= 1): 235
// for every whole cycle before it, then the months of the years of its own
// cycle before it.
constexpr int32_t months_before_year(int32_t year) {
    const int32_t cycles = (year - 1) / 19;
    const int32_t position = year - 19 * cycles;  // 1..19
    return MONTHS_PER_CYCLE * cycles + MONTHS_BEFORE_POSITION[static_cast<std::size_t>(position)];
}

static_assert(months_before_year(1) == 0 && months_before_year(20) == MONTHS_PER_CYCLE);
static_assert(months_before_year(4) == 37 &&
              months_before_year(19) == MONTHS_PER_CYCLE - LEAP_YEAR_MONTHS);
static_assert(leap_years_before_position(19) == 6);

// Reduces (day, hour, parts) in place: day to a weekday 1..7, hour to 0..23,
// parts to 0..1079. Precondition: all three are non-negative.
void normalise_molad(int32_t& day, int32_t& hour, int32_t& parts);

// The computed data of one Hebrew year. compute_molads fills the molads of
// months 0..month_count-1 and the three month counts; compute_new_year_weekday,
// classify_year and fill_month_lengths supply the rest.
struct HebrewYearData {
    MonthArray molad_day{};     // weekday 1..7 of the molad of month i
    MonthArray molad_hour{};    // hour 0..23
    MonthArray molad_part{};    // parts 0..1079
    int16_t months_before = 0;  // month count of the previous year
    int16_t month_count = 0;    // 12 or 13
    int16_t months_after = 0;   // month count of the following year
    int16_t new_year_weekday = 0;
    int16_t year_type = 0;       // -1, 0, 1
    MonthArray month_lengths{};  // 29 or 30 for month i
};

// Fills entries 0..month_count-1 of the three molad arrays of `out` for the
// Hebrew year `year` (1..32767; the program reaches 5585..5968) and its three
// month counts; entry 12 is left as it was in a 12-month year. The molad sums
// are 32-bit (about 58.5 million parts for the years reached).
void compute_molads(int16_t year, HebrewYearData& out);

// Weekday 1..7 of 1 Tishre (always 2, 3, 5 or 7) from the Tishre molad
// (weekday 1..7, hour 0..23, parts 0..1079) after the four postponements.
constexpr int16_t compute_new_year_weekday(int16_t day, int16_t hour, int16_t parts,
                                           int16_t months_before, int16_t month_count) {
    int16_t result = day;
    // A molad at noon or later puts the new year on the next day.
    if (hour >= 18) result = weekday_after(result, 1);
    // Rules 2 and 3 test the molad's own weekday and set the result outright.
    if (month_count == COMMON_YEAR_MONTHS && day == TUESDAY &&
        (hour > 9 || (hour == 9 && parts >= 204)))
        result = THURSDAY;
    if (months_before == LEAP_YEAR_MONTHS && day == MONDAY &&
        (hour > 15 || (hour == 15 && parts >= 589)))
        result = TUESDAY;
    // 1 Tishre never falls on Sunday, Wednesday or Friday.
    if (result == SUNDAY || result == WEDNESDAY || result == FRIDAY) ++result;
    return result;
}

// Year type -1, 0 or 1 from the weekdays (1..7) of this and next year's
// 1 Tishre and this year's month count (12 or 13).
int16_t classify_year(int16_t new_year_weekday, int16_t next_new_year_weekday, int16_t month_count);

// Writes entries 0..month_count-1 of `lengths` with 29 or 30 for a year of
// month_count (12 or 13) months and type year_type (-1, 0, 1).
void fill_month_lengths(int16_t month_count, int16_t year_type, MonthArray& lengths);

// Days of a year (353..355 or 383..385): the sum of the month lengths of
// entries 0..month_count-1 of `d`, once fill_month_lengths has filled them.
constexpr int16_t days_in_year(const HebrewYearData& d) {
    int16_t days = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(d.month_count); ++i)
        days = static_cast<int16_t>(days + d.month_lengths[i]);
    return days;
}

// Days after 1 Tishre of day `day` of month index `month` (the year's own
// numbering) of a year with month_lengths.
constexpr int16_t day_of_year(int16_t month, int16_t day, const MonthArray& month_lengths) {
    int32_t offset = day - 1;
    for (int16_t i = 0; i < month; ++i) offset += month_lengths[static_cast<std::size_t>(i)];
    return static_cast<int16_t>(offset);
}

// Everything about one year at once: molads, 1 Tishre weekday, type, month
// lengths and the day count. Valid for years 2..32766.
struct YearFacts {
    HebrewYearData data;  // every field filled
    int16_t next_new_year_weekday = 0;
    int16_t days = 0;  // 353..355 or 383..385
};

// Weekday 1..7 of 1 Tishre of the year whose molads are in `d`.
int16_t new_year_weekday_of(const HebrewYearData& d);
YearFacts compute_year_facts(int16_t year);

}  // namespace orv
