// The Hebrew screen font (code page 862) and the two operations that load it
// into an EGA-class display adapter.
#pragma once

#include "platform/platform.h"
#include "platform/video_adapter.h"

namespace orv {

// 256 glyphs of 14 scan lines: the adapter's own set (code page 437) except
// 0x80..0x9A, which hold the Hebrew letters alef .. tav with the final forms
// in their code page 862 places (0x80 alef, 0x8A final kaf, 0x8D final mem,
// 0x8F final nun, 0x93 final pe, 0x95 final tsadi, 0x9A tav).
extern const FontTable HEBREW_FONT;

// Asks the video service for EGA information (AH = 12h, BL = 10h). Returns
// false when BL comes back still 10h (no EGA-class adapter answered), true for
// any other value.
bool has_ega(Platform& p);

// Selects display page 0, sets video mode 3 (80 x 25 colour text, which clears
// the screen) unless the adapter is already in mode 3, then loads HEBREW_FONT
// whole as the user font: 256 glyphs from code point 0, font block 0, 14 bytes
// a glyph. Precondition: has_ega(p). Nothing puts the adapter's own font back.
void load_hebrew_font(Platform& p);

}  // namespace orv
