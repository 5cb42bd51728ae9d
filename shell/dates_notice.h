// The notice at start-up when the dates file cannot be taken: the reason in
// the notice window of the month view, until a key is pressed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios.h"
#include "platform/window_layer.h"

namespace orv {

// The notice's interior: the place and size of the F7 notice's.
inline constexpr int16_t DATES_NOTICE_WIDTH = 62;
inline constexpr int16_t DATES_NOTICE_HEIGHT = 5;

// The rows the notice shows `message` on: "The dates file is not used:" and
// the message (printable ASCII, other bytes '?') broken at blanks into rows
// of at most 62 characters, the part that does not fit in the rows cut off.
std::vector<std::string> dates_notice_rows(std::string_view message);

// Shows the notice until any key is pressed (the key is dropped), then
// closes it. The window opens with text_attr inside and border_attr on its
// border.
void show_dates_notice(WindowLayer& wl, Bios& bios, uint8_t text_attr, uint8_t border_attr,
                       std::string_view message);

}  // namespace orv
