// The 16 colours of a PC text attribute's nibble as the EGA and VGA show them,
// shared by the terminal backend, the HTML page and the PNG image.
#pragma once

#include <array>
#include <cstdint>

namespace orv {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Indexed by the attribute nibble: bit 0 blue, bit 1 green, bit 2 red, bit 3
// bright. Colour 6 is brown, not dark yellow: the adapter halves its green.
inline constexpr std::array<Rgb, 16> VGA_PALETTE = {{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown
    {0xAA, 0xAA, 0xAA},  // 7 light grey
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x55, 0x55, 0xFF},  // 9 bright blue
    {0x55, 0xFF, 0x55},  // 10 bright green
    {0x55, 0xFF, 0xFF},  // 11 bright cyan
    {0xFF, 0x55, 0x55},  // 12 bright red
    {0xFF, 0x55, 0xFF},  // 13 bright magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

// The colours a text attribute shows as with blinking enabled (the PC's
// default): foreground bits 0-3, background bits 4-6; bit 7 makes the
// foreground blink and never brightens the background.
constexpr uint8_t attr_foreground(uint8_t attr) {
    return attr & 0x0F;
}
constexpr uint8_t attr_background(uint8_t attr) {
    return (attr >> 4) & 0x07;
}
constexpr bool attr_blinks(uint8_t attr) {
    return (attr & 0x80) != 0;
}

}  // namespace orv
