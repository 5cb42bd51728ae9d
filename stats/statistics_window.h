// The statistics window (F5): the molads, type and length of the displayed
// Hebrew year.
#pragma once

#include <cstdint>

#include "calendar/modes.h"
#include "platform/bios.h"
#include "platform/window_layer.h"

namespace orv {

struct YearContext;

// Shows the statistics of the context's hebrew_year (slot 1's molads, month
// count and lengths; slot 2's new-year weekday) until a key, read through
// `bios`. The window opens with text_attr inside and border_attr on its
// border; its texts are in `language`.
void show_statistics_window(WindowLayer& wl, Bios& bios, Language language, uint8_t text_attr,
                            uint8_t border_attr, const YearContext& ctx);

}  // namespace orv
