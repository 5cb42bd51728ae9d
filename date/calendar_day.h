// Days as a serial count (std::chrono::sys_days) on both calendars: the
// Hebrew new year of any year the program reaches, the shape of a Hebrew year
// (length, type, month lengths), and conversions between a civil date in the
// proleptic Gregorian calendar and a Hebrew date. Pure arithmetic, no I/O.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/hebrew_year.h"

namespace orv::date {

using CivilDay = std::chrono::year_month_day;
using Day = std::chrono::sys_days;

// The civil years orv-date answers for (proleptic Gregorian).
inline constexpr int FIRST_CIVIL_YEAR = 1;
inline constexpr int LAST_CIVIL_YEAR = 9999;
inline constexpr Day FIRST_DAY{std::chrono::year{FIRST_CIVIL_YEAR} / 1 / 1};
inline constexpr Day LAST_DAY{std::chrono::year{LAST_CIVIL_YEAR} / 12 / 31};

// Hebrew years whose every day lies within FIRST_DAY..LAST_DAY: 3761 began in
// the autumn of 1 BCE and 13760 ends in the autumn of 10000.
inline constexpr int FIRST_HEBREW_YEAR = 3762;
inline constexpr int LAST_HEBREW_YEAR = 13759;

// The arithmetic below holds for Hebrew years 2..32000; the program asks for
// 3759..13762 at most (a year either side of the civil range).
inline constexpr int MIN_ARITHMETIC_YEAR = 2;
inline constexpr int MAX_ARITHMETIC_YEAR = 32000;

// A Hebrew date: month is the month index of its year (0 Tishre; in a
// 13-month year 5 is Adar I and 6 Adar II), day 1..30.
struct HebrewDay {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const HebrewDay&, const HebrewDay&) = default;
};

// The molad of Tishre of `hebrew_year` in parts (24 x 1080 to a day) from
// the start of day 0 of the calendar's epoch week (the epoch molad falls on
// day 2, Monday). The count is 64-bit: for the years reached it is about
// 1.3e11 parts, past what 32 bits hold, although the core's own 32-bit sums,
// which carry the hours and days apart, stay within range (checked in tests).
int64_t tishre_molad_parts(int hebrew_year);

// The molad of month `month_index` of `hebrew_year`, in the same parts.
int64_t month_molad_parts(int hebrew_year, int month_index);

// Months elapsed from the epoch molad to Tishre of `hebrew_year`.
int64_t months_before_year(int hebrew_year);

// The day of 1 Tishre of `hebrew_year`, after the postponements.
Day hebrew_new_year(int hebrew_year);

// Everything about the shape of one Hebrew year.
struct YearShape {
    int year = 0;
    int month_count = 0;  // 12 or 13
    int length = 0;       // 353..355 or 383..385
    int year_type = 0;    // -1 deficient, 0 regular, 1 complete
    MonthArray month_lengths{};
    Day new_year{};
    int new_year_weekday = 0;  // 1..7, 1 = Sunday
};
YearShape year_shape(int hebrew_year);

// Weekday 1..7 (1 = Sunday, 7 = Shabbat) of a day.
int weekday_of(Day day);

// The Hebrew date of a day within MIN/MAX_ARITHMETIC_YEAR.
HebrewDay to_hebrew(Day day);

// The day of a Hebrew date. Precondition: the date exists (valid_hebrew_day).
Day to_day(const HebrewDay& date);
// The same with the shape of date.year already at hand.
Day to_day(const HebrewDay& date, const YearShape& shape);

// Whether the month index and day exist in that year.
bool valid_hebrew_day(const HebrewDay& date);

// Whether a civil date is a real date in FIRST_CIVIL_YEAR..LAST_CIVIL_YEAR.
bool in_civil_range(const CivilDay& date);

// A civil date written YYYY-MM-DD (four-digit year, two-digit month and day)
// that is a real date; none otherwise. The range is not checked here.
std::optional<CivilDay> parse_civil_day(std::string_view text);

// The date written YYYY-MM-DD.
std::string format_civil_day(Day day);

}  // namespace orv::date
