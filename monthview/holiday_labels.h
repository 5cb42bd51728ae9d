// Festival labels in the month grid: written on a cell's label row and
// recorded in the holiday marks so that the next grid can erase them.
#pragma once

#include <cstdint>

#include "calendar/modes.h"
#include "holidays/festival.h"
#include "monthview/month_grid.h"
#include "platform/bios.h"

namespace orv {

// The label a festival's grid cells carry, in English or in Hebrew (CP862,
// display order) by `language`.
const char* holiday_label(Festival festival, Language language);

// Writes the label of festival number `record` (holiday_of_day's answer; a
// negative one writes nothing) on logical cell 1..42 in `attr`, and records its screen cell in
// the first free entry of `marks`. With the list full (a grid holds at most
// 12 labels, so never) nothing is written.
void mark_holidays(Bios& bios, HolidayMarks& marks, uint16_t attr, Language language, int16_t cell,
                   int16_t record);
// Writes a NUL-terminated label on screen cell 1..42's label row from its
// primary column, in `attr`.
void write_holiday_label(Bios& bios, int16_t screen_cell, const char* text, uint16_t attr);

}  // namespace orv
