// The Hebrew letters of the program's own font put into the Linux console's
// font, for a console whose font has none. The PC program loads its Hebrew
// font into the adapter, where code points 0x80..0x9A then show as the
// letters; here those 27 glyphs go into slots of the console's font that a
// Hebrew screen never shows (or that nothing uses), and the console's Unicode
// map sends U+05D0..U+05EA to them. The font and map found are put back at
// exit, on suspend and on the fatal signal paths.
#pragma once

#include <linux/kd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/video_adapter.h"

namespace orv {

// Alef..tav with the final forms: code page 862's 0x80..0x9A, U+05D0..U+05EA.
inline constexpr std::size_t HEBREW_LETTERS = 27;
inline constexpr uint8_t FIRST_HEBREW_BYTE = 0x80;
inline constexpr unsigned FIRST_HEBREW_CODE = 0x05D0;
// The kernel's font buffer holds every glyph in 32 scan lines of
// ceil(width / 8) bytes, whatever the font's height.
inline constexpr unsigned CONSOLE_GLYPH_LINES = 32;
// The largest font the console takes: 512 glyphs of up to 32 x 32 pixels.
inline constexpr unsigned CONSOLE_MAX_GLYPHS = 512;
inline constexpr unsigned CONSOLE_MAX_SIZE = 32;

constexpr std::size_t console_glyph_bytes(unsigned width) {
    return (width + 7) / 8 * CONSOLE_GLYPH_LINES;
}

using HebrewSlots = std::array<uint16_t, HEBREW_LETTERS>;

// The glyph slot of a console font of `glyph_count` glyphs with Unicode map
// `map` for each Hebrew letter, among the slots that show no character a
// screen in code page 862 sends (but for the letters): letter i takes the
// slot of code page 437's character 0x80 + i, where the letters stand in the
// program's own font; the rest take slots the map leaves unused, then any
// such slots. nullopt when the font has too few of them.
std::optional<HebrewSlots> hebrew_glyph_slots(std::span<const unipair> map, unsigned glyph_count);

// Draws the adapter's glyph `glyph` (FONT_HEIGHT scan lines of 8 pixels) into
// `cell`, one glyph of a console font `width` x `height` pixels in the
// kernel's layout (console_glyph_bytes(width) bytes): scaled by whole
// factors to the largest size that fits and centred; a font lower than
// FONT_HEIGHT takes every line's nearest. Preconditions: 1 <= width,
// height <= CONSOLE_MAX_SIZE; cell.size() >= console_glyph_bytes(width).
void fit_glyph(std::span<const uint8_t> glyph, unsigned width, unsigned height,
               std::span<uint8_t> cell);

// `map` without entries for the Hebrew letters, then letter i mapped to
// slots[i].
std::vector<unipair> map_with_hebrew(std::span<const unipair> map, const HebrewSlots& slots);

// Puts the Hebrew letters of `font` (its glyphs 0x80..0x9A) into the font of
// the Linux console on descriptor `fd`, first keeping the font and map found
// for put_console_font_back. True when the letters now show; false, with the
// console as it was, when the console cannot be asked or refuses (not a
// console, no permission, a font too large to keep).
bool load_console_hebrew(int fd, const FontTable& font);

// Puts back the font and map kept by load_console_hebrew, once; nothing when
// none is kept. Async-signal-safe: the fatal signal paths call it.
void put_console_font_back();

}  // namespace orv
