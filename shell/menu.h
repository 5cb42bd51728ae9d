// The F1 menu: the commands of the function keys, picked with the arrows.
#pragma once

#include <cstdint>

#include "platform/bios.h"
#include "platform/window_layer.h"

namespace orv {

inline constexpr int16_t MENU_WIDTH = 37;

// Shows the menu of the commands that have an item code (shell/commands.h),
// in the table's order, until one is chosen. Returns the chosen item's code
// (2..7 or 10) for Enter, the code of an item's function key when that key is
// pressed whatever item is current, and 0 for Esc. Keys are read through
// `bios`; the window opens with text_attr inside and border_attr on its
// border.
uint16_t show_menu(WindowLayer& wl, Bios& bios, uint8_t text_attr, uint8_t border_attr);

}  // namespace orv
