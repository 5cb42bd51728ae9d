// Festival labels in the month grid.
#pragma once

#include <cstdint>

namespace orv {

struct Program;

// For logical cell 1..42 showing Hebrew month index hebrew_month (0 = Tishre
// of the context's hebrew_year, 13-month numbering in leap years) and day:
// writes the festival's label when the day is one and records the cell.
void mark_holidays(Program& p, int16_t cell, int16_t hebrew_month, int16_t hebrew_day);
// Writes a label on the cell's label row from its primary column.
void write_holiday_label(Program& p, int16_t screen_cell, const char* text);

}  // namespace orv
