// The holidays window (F4).
#pragma once

#include <cstdint>

#include "calendar/hebrew_year.h"

namespace orv {

struct Program;

// Lists the festivals of Hebrew year `year` for the current view; with
// display 1 in a window until a key, with 0 silently. Returns the weekday of
// the year's Shavuot.
int16_t show_holidays(Program& p, int16_t year, int16_t display, const MonthArray& lengths_y,
                      const MonthArray& lengths_next);

}  // namespace orv
