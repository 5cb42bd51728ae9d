// The readings window (F6): six Sabbaths from the first Saturday of the month
// shown.
#pragma once

#include <cstdint>

#include "calendar/hebrew_month.h"
#include "calendar/modes.h"
#include "platform/bios.h"
#include "platform/window_layer.h"
#include "readings/parsha_schedule.h"

namespace orv {

// How the readings window was closed: the key word that closed it, and
// readings_repeat 1 when that key was Left or Right (the command loop then
// steps and opens the window again), else 0.
struct ReadingsClosing {
    uint16_t key = 0;
    int16_t readings_repeat = 0;
};

// Shows the readings of six Sabbaths from `first_sabbath` (the Hebrew date of
// the grid's first Saturday) in a window until a key (read through `bios`):
// current is the schedule of hebrew_year, previous that of hebrew_year - 1.
// Returns that key and whether it repeats; a window that could not open
// returns KeyWord::NONE and no repeat. The window opens with text_attr inside
// and border_attr on its border, on the side of the screen that `language`
// leaves free.
ReadingsClosing show_parshiot_window(WindowLayer& wl, Bios& bios, Language language,
                                     uint8_t text_attr, uint8_t border_attr,
                                     const HebrewDate& first_sabbath, int16_t hebrew_year,
                                     const ParshaSchedule& current, const ParshaSchedule& previous);
// Writes entry `entry` of `schedule` at interior (row, col) of `w` within a
// field of `width`, on one or two lines, aligned for `language`.
void put_parsha_name(WindowLayer& wl, Language language, Window* w, int16_t entry, int16_t width,
                     int16_t row, int16_t col, const ParshaSchedule& schedule);

}  // namespace orv
