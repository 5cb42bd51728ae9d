// The festivals and fasts the calendar knows, and the civil date of each in a
// given Hebrew year.
#pragma once

#include <array>
#include <cstdint>

#include "calendar/civil_calendar.h"
#include "calendar/hebrew_month.h"
#include "calendar/hebrew_year.h"
#include "calendar/modes.h"

namespace orv {

// Dates are given by month index and day in the numbering of a 12-month year
// (0 Tishre .. 11 Elul); a 13-month year moves the records after Shvat on by
// one month.
struct HolidayRecord {
    std::array<char, 16> english_name{};   // NUL-terminated
    std::array<char, 14> hebrew_name{};    // CP862, display order, right-aligned to 12
    std::array<char, 7> english_abbrev{};  // grid label, 5 or 6 characters
    std::array<char, 7> hebrew_abbrev{};   // grid label, CP862, display order
    int16_t days = 0;
    int16_t month = 0;
    int16_t first_day = 0;
};

// 13 records in month order and an all-zero record that ends the table.
// Records 11 and 12 are the fast of Av on the 9th and its Sunday form on the
// 10th (when the 9th is a Saturday).
inline constexpr std::size_t HOLIDAY_COUNT = 13;
extern const std::array<HolidayRecord, HOLIDAY_COUNT + 1> HOLIDAY_TABLE;

struct HolidayDate {
    int16_t weekday = 0;  // 1..7
    CivilDate civil;
};

// Weekday and civil date of the festival at (`month`, `day`) of the 12-month
// numbering in Hebrew year `year` (the record's year Y), as the holidays list
// of `view_mode` places it: the civil-month view takes Tishre..Kislev from
// year Y + 1. lengths_y / lengths_next are the month lengths of Y and Y + 1;
// data_y / data_next the molads and counts of Y and Y + 1.
HolidayDate holiday_civil_date(const MonthArray& lengths_y, const MonthArray& lengths_next,
                               int16_t year, int16_t day, int16_t month, ViewMode view_mode,
                               const HebrewYearData& data_y, const HebrewYearData& data_next);

// The festival list of a view: one line per listed record (12 lines; the
// Sunday form of the fast of Av is computed but not listed).
struct HolidayLine {
    int16_t record = 0;  // index into HOLIDAY_TABLE
    HolidayDate date;
};
struct HolidayList {
    std::array<HolidayLine, 12> lines{};
    int16_t count = 0;
    int16_t shavuot_weekday = 0;  // weekday of 6 Sivan of year Y
};

// No festival label on a cell.
inline constexpr int16_t NO_HOLIDAY = -1;

// The record whose label a grid cell carries (index into HOLIDAY_TABLE), or
// NO_HOLIDAY: logical cell 1..42 (cell mod 7 = 0 is a Saturday, 1 a Sunday)
// showing day hebrew_day of month index hebrew_month of a year of month_count
// months whose Kislev has kislev_length days. The first record that falls on
// the day decides; the fast of Av is kept on the 9th unless that is a
// Saturday, then on Sunday the 10th.
int16_t holiday_of_day(int16_t cell, int16_t hebrew_month, int16_t hebrew_day, int16_t month_count,
                       int16_t kislev_length);

// The computation behind the holidays window, without the window: year Y is
// the context's hebrew_year; Hebrew view lists Y's records from Rosh HaShanah,
// civil view from Tu B'Shvat of Y to Hanukkah of Y + 1.
HolidayList compute_holidays(int16_t year, ViewMode view_mode, const MonthArray& lengths_y,
                             const MonthArray& lengths_next);

}  // namespace orv
