// The holidays window (F4).
#pragma once

#include <cstdint>

#include "calendar/hebrew_year.h"
#include "calendar/modes.h"
#include "platform/bios.h"
#include "platform/window_layer.h"

namespace orv {

// Lists the festivals of Hebrew year `year` for `view_mode` (lengths_y and
// lengths_next: the month lengths of year and year + 1); with display 1 in a
// window until a key (read through `bios`), with 0 silently. Returns the
// weekday of the year's Shavuot. The window opens with text_attr inside and
// border_attr on its border; its names are in `language`.
int16_t show_holidays(WindowLayer& wl, Bios& bios, Language language, uint8_t text_attr,
                      uint8_t border_attr, ViewMode view_mode, int16_t year, int16_t display,
                      const MonthArray& lengths_y, const MonthArray& lengths_next);

}  // namespace orv
