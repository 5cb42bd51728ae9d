// How the terminal backend shows an emulated cell: the colour pair and
// attributes for a PC text attribute, the glyph for a character byte when the
// locale cannot show Unicode, and the key word for what the terminal sends.
// Pure functions, kept apart from ncurses so that they can be tested alone.
#pragma once

#include <cstdint>
#include <ostream>

#include "platform/video_adapter.h"

namespace orv {

// What the terminal can show: no colours, 8 colours in 64 pairs (bright
// foregrounds as bold), or the sixteen standard colours (bright foregrounds
// as colours 8..15).
enum class ColourDepth : int16_t { none, eight, sixteen };

// The depth to use for a terminal with `colours` colours and `pairs` colour
// pairs: sixteen from 16 colours (256-colour terminals included) and 129
// pairs, eight from 8 colours and 64 pairs, none otherwise or without
// has_colours. A 256-colour terminal gets the standard colours too: they are
// sent as short sequences (ESC[97m rather than ESC[38;5;231m), which keeps
// the bytes of a month step low, and the user's theme decides their exact
// shades.
ColourDepth choose_colour_depth(bool has_colours, int colours, int pairs);

// A PC colour 0..7 (bit 0 blue, bit 2 red) as a curses colour 0..7 (bit 0
// red, bit 2 blue).
constexpr uint8_t swap_red_blue(uint8_t colour) {
    return static_cast<uint8_t>((colour & 0x02) | ((colour & 0x01) << 2) | ((colour & 0x04) >> 2));
}

// How one attribute is shown: colour pair `pair` made of terminal colours
// `fg` on `bg` (-1 with no colours), plus curses attributes.
struct CellStyle {
    int16_t pair = 0;
    int16_t fg = -1;
    int16_t bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};
std::ostream& operator<<(std::ostream& out, const CellStyle& style);

// The style of PC attribute `attr` at `depth`. With eight colours the pairs
// are 0..63, numbered so that grey on black (0x07) is pair 0, whose colours
// the backend sets with assume_default_colors. With sixteen every
// foreground/background combination has its own pair 1..128, grey on black
// included, so that no cell is left to the terminal's default colours (a
// light theme would show through). Bit 7 gives blink at every depth. Without
// colours the bright bit gives bold and a light grey background gives
// reverse video, so that today's cell and a highlighted menu item stay
// visible.
CellStyle cell_style(uint8_t attr, ColourDepth depth);

// ncurses' line-drawing and symbol characters that stand in for code page
// glyphs in a locale without Unicode.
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

// Stand-in for byte `b` of code page `cp` without Unicode: a line glyph when
// ncurses has one (line is none otherwise) and always a printable ASCII
// character 0x20..0x7E, used when the line glyph is none or unavailable.
struct FallbackGlyph {
    LineGlyph line = LineGlyph::none;
    char ascii = ' ';
};
FallbackGlyph fallback_glyph(CodePage cp, uint8_t b);

// The codes ncurses uses for the keys the program knows, passed in so that
// this header needs no curses header (whose KEY_ macros clash with ours).
struct CursesKeyCodes {
    int f0 = 0;  // KEY_F(n) == f0 + n
    int up = 0;
    int down = 0;
    int left = 0;
    int right = 0;
    int enter = 0;
    int backspace = 0;
};

// The key word for what get_wch returned: a key code (is_key_code) or a
// character. F1..F10, the arrows, Enter (\n, \r, the Enter key), Backspace
// (the Backspace key, 127, 8), Esc and printable ASCII have their PC key
// words; anything else is KEYWORD_NONE, which nothing dispatches.
uint16_t key_word_for_input(bool is_key_code, uint32_t value, const CursesKeyCodes& codes);

// F1..F9 for Alt+1..Alt+9 and F10 for Alt+0 (Esc then the digit), for
// terminals that keep F1 and F10 for themselves; KEYWORD_NONE for other
// characters.
uint16_t function_key_for_alt_digit(uint32_t ch);

}  // namespace orv
