// The festivals, fasts and new moons of a Hebrew year as days: the calendar's
// own festival table (HOLIDAY_TABLE) in either observance, the four minor
// fasts with their moves off the Sabbath, and the new moons (Rosh Chodesh,
// one or two days). Pure computation on the calendar core.
#pragma once

#include <string>
#include <vector>

#include "date/calendar_day.h"

namespace orv::date {

enum class EntryKind { festival, minor_fast, new_moon };

// The four minor fasts, in the order of the year.
enum MinorFast { FAST_GEDALIAH = 0, FAST_TEVET = 1, FAST_ESTHER = 2, FAST_TAMMUZ = 3 };

struct DayEntry {
    Day first{};   // its first day
    int days = 1;  // consecutive days
    EntryKind kind = EntryKind::festival;
    int id = 0;            // festival: HOLIDAY_TABLE record; fast: MinorFast; new moon: month index
    int month_count = 12;  // of its Hebrew year, to name a new moon's month
    bool moved = false;    // a fast moved off the Sabbath (to the Sunday, or Thursday for Esther)
};

// The entries of Hebrew year `hebrew_year` (3759..13762) in date order:
// the festival table's records (the fast of Av on the 9th, or on Sunday the
// 10th when the 9th is a Sabbath); in Israel observance Pesach lasts seven
// days, Shavuot one, and Simchat Torah falls with Shmini Atzeret on 22 Tishre.
// With `all`, also the minor fasts and the new moons.
std::vector<DayEntry> hebrew_year_entries(int hebrew_year, bool israel, bool all);

// The entries whose first day lies in first..last (inclusive), in date order.
std::vector<DayEntry> entries_between(Day first, Day last, bool israel, bool all);

// Every entry, of any kind, that covers `day`.
std::vector<DayEntry> entries_on(Day day, bool israel);

// The entry's name in English or Hebrew (UTF-8, reading order).
std::string entry_name(const DayEntry& entry, bool hebrew);

// "festival", "minor fast" or "new moon".
std::string kind_name(EntryKind kind);

}  // namespace orv::date
