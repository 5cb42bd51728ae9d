// The eleven display attributes every colour of the program comes from, with
// their colour defaults (stored in the program's data) and black-and-white
// values (switch -b).
#pragma once

#include <cstdint>

namespace orv {

// Each word's low byte is a PC text attribute; the high byte is 0.
struct DisplayAttributes {
    uint16_t main_text = 0;
    uint16_t frame_border = 0;
    uint16_t intro_text = 0;
    uint16_t primary_text = 0;
    uint16_t secondary_text = 0;
    uint16_t today_primary = 0;
    uint16_t today_secondary = 0;
    uint16_t holiday_label = 0;
    uint16_t dialog_text = 0;
    uint16_t dialog_border = 0;
    uint16_t prompt_text = 0;
};

// The colour defaults, read from the stored attribute block.
DisplayAttributes stored_display_attributes();

// Gives nine of the fields their black-and-white values; main_text and
// dialog_border stay.
void apply_black_and_white(DisplayAttributes& attrs);

// Attributes that are not part of the block.
inline constexpr uint8_t SHADE_ATTR = 0x78;  // background around the introduction
inline constexpr uint8_t FRAME_ATTR = 0x17;  // the grid's separator lines
inline constexpr uint8_t BRIGHT_BIT = 0x08;

}  // namespace orv
