// The adapter's 8 x 14 font as a TrueType font for the HTML page, so that a
// browser draws every cell in the glyphs the PNG shows, each cell one fixed
// width and height whatever fonts the browser itself has.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video_adapter.h"

namespace orv {

// The font's geometry: one pixel of the 8 x 14 cell is SCREEN_FONT_UNITS_PER_PIXEL
// font units, so at a font size of 14 CSS pixels one font pixel is one CSS
// pixel and every advance is 8 of them. The baseline lies under pixel row
// SCREEN_FONT_BASELINE_ROW - 1 (counted from the top, 0..13): ascent plus
// descent is the whole em, so a line height of one em leaves no leading.
inline constexpr int SCREEN_FONT_UNITS_PER_PIXEL = 128;
inline constexpr int SCREEN_FONT_UNITS_PER_EM =
    SCREEN_FONT_UNITS_PER_PIXEL * static_cast<int>(FONT_HEIGHT);  // 1792
inline constexpr int SCREEN_FONT_ADVANCE = SCREEN_FONT_UNITS_PER_PIXEL * 8;
inline constexpr int SCREEN_FONT_BASELINE_ROW = 11;

// A TrueType font (glyf outlines, no hinting) with one glyph for each of the
// characters `chars` (Unicode, as the code page in force shows the bytes
// `glyph_bytes`; the two lists are parallel, every character in the Basic
// Multilingual Plane and none repeated), drawn from the glyph of that byte
// in `font`: every lit pixel a filled square, squares of one run merged into
// rectangles. Glyph 0 (.notdef) is blank. Every glyph advances
// SCREEN_FONT_ADVANCE units.
std::string make_screen_font(const FontTable& font, const std::vector<char32_t>& chars,
                             const std::vector<uint8_t>& glyph_bytes);

}  // namespace orv
