// How the terminal backend shows an emulated cell: the colours and
// attributes of a PC text attribute in each colour encoding a terminal may
// offer, and the stand-in glyph for a character byte when the locale cannot
// show Unicode. Pure functions and constant tables, tested without a terminal.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/vga_palette.h"
#include "platform/video_adapter.h"

namespace orv {

// How colours reach the terminal, from the richest to none:
// direct: 24-bit RGB SGR, the VGA palette exactly;
// indexed: the 256-colour palette, the entries nearest the VGA palette;
// sixteen: the standard colours 0..15 (bright foregrounds as 8..15), whose
//   shades the terminal's theme decides;
// eight: colours 0..7, bright foregrounds as bold;
// none: bold for bright, reverse video for a light grey background;
// palette: the sixteen standard colours with the terminal's palette set to
// the VGA's for the run (for a terminal that shows direct colour only
// approximately but takes a new palette exactly).
enum class ColourMode : int16_t { none, eight, sixteen, indexed, direct, palette };

// The mode for a terminal whose database entry gives `colours` colours and
// the RGB flag `rgb_flag`, and whose COLORTERM variable reads `colorterm`:
// direct where COLORTERM says truecolor or 24bit or the entry has the RGB
// flag (and at least 8 colours), indexed from 256 colours, sixteen from 16,
// eight from 8, none below.
ColourMode choose_colour_mode(int colours, bool rgb_flag, std::string_view colorterm);

// The colour of entry 16..255 of the 256-colour palette: a 6 x 6 x 6 cube
// (levels 0, 95, 135, 175, 215, 255) from 16, then 24 greys 8, 18 .. 238.
constexpr Rgb indexed_colour(int index) {
    constexpr std::array<uint8_t, 6> LEVELS = {0, 95, 135, 175, 215, 255};
    if (index >= 232) {
        const auto grey = static_cast<uint8_t>(8 + 10 * (index - 232));
        return Rgb{grey, grey, grey};
    }
    const int cube = index - 16;
    return Rgb{LEVELS[static_cast<std::size_t>(cube / 36)],
               LEVELS[static_cast<std::size_t>(cube / 6 % 6)],
               LEVELS[static_cast<std::size_t>(cube % 6)]};
}

// The entry 16..255 nearest to `c` by squared distance; entries 0..15 are
// left out because the theme decides them.
constexpr uint8_t nearest_indexed(Rgb c) {
    int best = 16;
    int best_distance = 1 << 30;
    for (int i = 16; i < 256; ++i) {
        const Rgb e = indexed_colour(i);
        const int dr = e.r - c.r;
        const int dg = e.g - c.g;
        const int db = e.b - c.b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < best_distance) {
            best_distance = d;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

// The 256-colour entry shown for each PC colour.
inline constexpr std::array<uint8_t, 16> VGA_INDEXED = [] {
    std::array<uint8_t, 16> table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = nearest_indexed(VGA_PALETTE[i]);
    return table;
}();

// A PC colour 0..7 (bit 0 blue, bit 2 red) as an ANSI colour 0..7 (bit 0
// red, bit 2 blue).
constexpr uint8_t swap_red_blue(uint8_t colour) {
    return static_cast<uint8_t>((colour & 0x02) | ((colour & 0x01) << 2) | ((colour & 0x04) >> 2));
}

// How one attribute is shown: the colour numbers to give the terminal's
// set-foreground and set-background (-1: the terminal's default; in direct
// mode 0xRRGGBB) and the attributes.
struct CellStyle {
    int32_t fg = -1;
    int32_t bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// The style of PC attribute `attr` in `mode`. Bit 7 gives blink in every
// mode. Every colour mode gives both colours, grey on black included, so
// that nothing is left to the terminal's default colours (a light theme
// would show through). Without colours the bright bit gives bold and a light
// grey background reverse video, so that today's cell and the menu's current
// item stay visible.
CellStyle cell_style(uint8_t attr, ColourMode mode);
// The styles of all 256 attributes in `mode`, by attribute: cell_style's.
std::array<CellStyle, 256> cell_styles(ColourMode mode);

// The terminal's line-drawing and symbol characters (its acsc set) that
// stand in for code page glyphs in a locale without Unicode.
enum class LineGlyph : uint8_t {
    none,
    ul_corner,
    ur_corner,
    ll_corner,
    lr_corner,
    h_line,
    v_line,
    left_tee,    // ├
    right_tee,   // ┤
    bottom_tee,  // ┴
    top_tee,     // ┬
    plus,
    block,
    board,
    checker_board,
    bullet,
    diamond,
    degree,
    plus_minus,
    left_arrow,
    right_arrow,
    up_arrow,
    down_arrow,
    less_equal,
    greater_equal,
    pi,
    sterling,
};

// The letter that names `glyph` in a terminal database's acsc string (the
// VT100 convention: 'l' upper left corner, 'q' horizontal line ..); 0 for none.
char acs_letter(LineGlyph glyph);

// Stand-in for byte `b` of code page `cp` without Unicode: a line glyph when
// the terminal may have one (line is none otherwise) and always a printable
// ASCII character 0x20..0x7E, used when the line glyph is none or unavailable.
struct FallbackGlyph {
    LineGlyph line = LineGlyph::none;
    char ascii = ' ';
};
FallbackGlyph fallback_glyph(CodePage cp, uint8_t b);

}  // namespace orv
