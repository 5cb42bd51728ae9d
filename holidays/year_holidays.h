// The days a Hebrew year keeps, by identity: its festivals in either
// observance, the four minor fasts and the new moons, each on the day it is
// kept, counted from the year's 1 Tishre.
#pragma once

#include <cstdint>
#include <vector>

#include "calendar/hebrew_month.h"
#include "calendar/hebrew_year.h"
#include "holidays/festival.h"

namespace orv {

enum class HolidayKind : int16_t { festival = 0, minor_fast = 1, new_moon = 2 };

// One festival, fast or new moon (Rosh Chodesh) of a year; the identity
// field of its kind says which.
struct HolidayDay {
    HolidayKind kind = HolidayKind::festival;
    Festival festival = Festival::rosh_hashana;  // kind festival
    MinorFast fast = MinorFast::gedaliah;        // kind minor_fast
    HebrewMonth month = HebrewMonth::tishre;     // kind new_moon: the month it begins
    int16_t first = 0;                           // its first day, days after 1 Tishre (0..384)
    int16_t days = 1;                            // consecutive days, 1..8
    bool moved = false;                          // a fast moved off the Sabbath (fast_move)
};

// The festivals of a Hebrew year of month_count (12 or 13) months with
// month_lengths, whose 1 Tishre falls on weekday new_year_weekday (1..7), as
// `observance` keeps them; with `all` also the minor fasts and the new moons
// of Cheshvan .. Elul (a full month before gives its 30th to the next one's
// new moon; Tishre's is Rosh HaShanah). Festivals in table order, then the
// fasts, then the new moons, sorted by first day, ties kept in that order.
std::vector<HolidayDay> year_holidays(int16_t month_count, const MonthArray& month_lengths,
                                      int16_t new_year_weekday, Observance observance, bool all);

}  // namespace orv
