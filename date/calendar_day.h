// orv-date's days: the civil years it answers for, a civil date read and
// written as YYYY-MM-DD, and the names by which its files reach the Hebrew
// calendar (calendar/hebrew_calendar.h), which counts days in the same
// std::chrono::sys_days. orv-date holds a civil date as sys_days or
// std::chrono::year_month_day, never as the full-screen program's CivilDate.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/hebrew_calendar.h"
#include "print/writer/result.h"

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

static_assert(FIRST_HEBREW_YEAR - 3 >= FIRST_CALENDAR_YEAR &&
                  LAST_HEBREW_YEAR + 3 <= LAST_CALENDAR_YEAR,
              "orv-date asks the calendar for a year either side of its range");

// Whether a civil date is a real date in FIRST_CIVIL_YEAR..LAST_CIVIL_YEAR.
bool in_civil_range(const CivilDay& date);

// A civil date written YYYY-MM-DD (four-digit year, two-digit month and day)
// that is a real date; none otherwise. The range is not checked here.
std::optional<CivilDay> parse_civil_day(std::string_view text);

// The same, checked to lie in FIRST_CIVIL_YEAR..LAST_CIVIL_YEAR; the error
// quotes the text and says whether it is malformed, no day of the calendar
// (2023-02-29) or out of range.
Result<CivilDay> read_civil_day(std::string_view text);

// The date written YYYY-MM-DD.
std::string format_civil_day(Day day);

}  // namespace orv::date
