// The molad (mean new moon) of every month of a Hebrew year, as the calendar
// reckons it (weekday, hour from 6 pm, parts) and as a civil date and clock
// time in the reckoning's own Jerusalem mean time.
#pragma once

#include <vector>

#include "date/calendar_day.h"

namespace orv::date {

struct MonthMolad {
    int month_index = 0;
    int weekday = 0;       // 1..7 of the Hebrew day it falls in
    int hour = 0;          // 0..23, counted from 6 pm of the evening before
    int part = 0;          // 0..1079
    Day civil_day{};       // the civil day of that moment
    int clock_hour = 0;    // 0..23 on civil_day
    int clock_minute = 0;  // 0..59
    int clock_parts = 0;   // 0..17 parts left over (18 parts to a minute)
};

struct YearMolads {
    YearShape shape;
    std::vector<MonthMolad> months;
};

// The molads of Hebrew year `hebrew_year`
// (FIRST_CALENDAR_YEAR..LAST_CALENDAR_YEAR).
YearMolads year_molads(int hebrew_year);

// "deficient", "regular" or "complete" for year type -1, 0, 1 (in Hebrew
// חסרה, כסדרה, שלמה).
const char* year_type_name(int year_type, bool hebrew = false);

}  // namespace orv::date
