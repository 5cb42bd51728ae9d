// The festivals, fasts and new moons of a Hebrew year as days: the calendar
// core's year (year_holidays) placed on the day count. Pure computation.
#pragma once

#include <string>
#include <vector>

#include "date/calendar_day.h"
#include "holidays/year_holidays.h"

namespace orv::date {

struct DayEntry {
    Day first{};           // its first day
    HolidayDay holiday{};  // what it is, its length, whether it was moved
    int month_count = 12;  // of its Hebrew year, to name a new moon's month
    int days() const { return holiday.days; }
};

// The entries of Hebrew year `hebrew_year` (3759..13762) in date order, as
// `israel` or the diaspora keeps them; with `all` also the minor fasts and the
// new moons.
std::vector<DayEntry> hebrew_year_entries(int hebrew_year, bool israel, bool all);

// The entries whose first day lies in first..last (inclusive), in date order.
std::vector<DayEntry> entries_between(Day first, Day last, bool israel, bool all);

// Every entry, of any kind, that covers `day`.
std::vector<DayEntry> entries_on(Day day, bool israel);

// The entry's name in English or Hebrew (UTF-8, reading order).
std::string entry_name(const DayEntry& entry, bool hebrew);

// "festival", "minor fast" or "new moon".
std::string kind_name(HolidayKind kind);

}  // namespace orv::date
