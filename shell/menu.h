// The F1 menu: the commands of the function keys, picked with the arrows.
#pragma once

#include <array>
#include <cstdint>

#include "platform/bios.h"
#include "platform/window_layer.h"

namespace orv {

// An item: the code the menu returns for it (the number of the function key
// that does the same) and its text, as wide as the menu's interior.
struct MenuItem {
    uint16_t code = 0;
    const char* text = nullptr;
};

inline constexpr int16_t MENU_WIDTH = 37;

// Seven items, ended by an entry with code 0 and no text.
inline constexpr std::array<MenuItem, 8> MENU_ITEMS = {{
    {2, "(F2) Find Hebrew Date from Civil Date"},
    {3, "(F3) Find Civil Date from Hebrew Date"},
    {4, "(F4) Display Holidays                "},
    {5, "(F5) Display Statistics              "},
    {6, "(F6) Display Parshiot                "},
    {7, "(F7) Calculate Bar-Mitzva            "},
    {10, "(F10) EXIT                           "},
    {0, nullptr},
}};

// Shows the menu until a command is chosen. Returns the chosen item's code
// (2..7 or 10) for Enter, the code of F2..F7 or F10 when one of those keys is
// pressed whatever item is current, and 0 for Esc. Keys are read through
// `bios`; the window opens with text_attr inside and border_attr on its
// border.
uint16_t show_menu(WindowLayer& wl, Bios& bios, uint8_t text_attr, uint8_t border_attr);

}  // namespace orv
