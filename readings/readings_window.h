// The readings window (F6): six Sabbaths from the first Saturday of the month
// shown.
#pragma once

#include <cstdint>

#include "readings/parsha_schedule.h"

namespace orv {

struct Program;
struct Window;

// Shows the window until a key; returns that key word and sets
// readings_repeat to 1 for Left or Right, else 0.
uint16_t show_parshiot_window(Program& p, const ParshaSchedule& current,
                              const ParshaSchedule& previous);
// Writes entry `entry` of `schedule` at interior (row, col) within a field of
// `width`, on one or two lines.
void put_parsha_name(Program& p, Window* w, int16_t entry, int16_t width, int16_t row,
                     int16_t col, const ParshaSchedule& schedule);

}  // namespace orv
