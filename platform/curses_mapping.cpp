#include "platform/curses_mapping.h"

#include <array>
#include <string_view>

#include "platform/keys.h"

namespace orv {

namespace {

constexpr uint8_t LIGHT_GREY = 7;

// ASCII stand-ins for every byte of code page 437, 0x00..0xFF, chosen by
// likeness; box drawing has line glyphs in front of these.
// clang-format off
constexpr std::string_view ASCII_437 =
    " oov+++*#o#mfdd*"   // 0x00
    "><|!PS_|^v><L-^v"   // 0x10
    " !\"#$%&'()*+,-./"  // 0x20
    "0123456789:;<=>?"   // 0x30
    "@ABCDEFGHIJKLMNO"   // 0x40
    "PQRSTUVWXYZ[\\]^_"  // 0x50
    "`abcdefghijklmno"   // 0x60
    "pqrstuvwxyz{|}~^"   // 0x70
    "CueaaaaceeeiiiAA"   // 0x80
    "EaAooouuyOUcLYPf"   // 0x90
    "aiounNao?--24!<>"   // 0xA0
    "###|++++++|+++++"   // 0xB0
    "++++-++++++++=++"   // 0xC0
    "+++++++++++#####"   // 0xD0
    "aBGpSsutFOWd8fen"   // 0xE0
    "=+><()/~o..vn2# ";  // 0xF0
// Any byte indexes this table without a bounds check, so a row that is a character short or long
// has to stop the build.
static_assert(ASCII_437.size() == 256);
// clang-format on

// Hebrew letters alef .. tav (code page 862, 0x80..0x9A) by their usual
// Latin letters, finals as their base letters.
constexpr std::string_view ASCII_862_HEBREW = "ABGDHVZXTYKKLMMNNSEPPCCQRWT";
// One letter for each byte 0x80..0x9A, 27 in all; fallback_glyph subtracts 0x80 to index it.
static_assert(ASCII_862_HEBREW.size() == 0x9B - 0x80);

// Line glyphs for 0xB0..0xDF; double and mixed lines fall back to the single
// line of the same shape.
// clang-format off
constexpr std::array<LineGlyph, 48> BOX_GLYPHS = {
    // 0xB0
    LineGlyph::board, LineGlyph::checker_board, LineGlyph::checker_board, LineGlyph::v_line,
    LineGlyph::right_tee, LineGlyph::right_tee, LineGlyph::right_tee, LineGlyph::ur_corner,
    LineGlyph::ur_corner, LineGlyph::right_tee, LineGlyph::v_line, LineGlyph::ur_corner,
    LineGlyph::lr_corner, LineGlyph::lr_corner, LineGlyph::lr_corner, LineGlyph::ur_corner,
    // 0xC0
    LineGlyph::ll_corner, LineGlyph::bottom_tee, LineGlyph::top_tee, LineGlyph::left_tee,
    LineGlyph::h_line, LineGlyph::plus, LineGlyph::left_tee, LineGlyph::left_tee,
    LineGlyph::ll_corner, LineGlyph::ul_corner, LineGlyph::bottom_tee, LineGlyph::top_tee,
    LineGlyph::left_tee, LineGlyph::h_line, LineGlyph::plus, LineGlyph::bottom_tee,
    // 0xD0
    LineGlyph::bottom_tee, LineGlyph::top_tee, LineGlyph::top_tee, LineGlyph::ll_corner,
    LineGlyph::ll_corner, LineGlyph::ul_corner, LineGlyph::ul_corner, LineGlyph::plus,
    LineGlyph::plus, LineGlyph::lr_corner, LineGlyph::ul_corner, LineGlyph::block,
    LineGlyph::block, LineGlyph::block, LineGlyph::block, LineGlyph::block,
};
// clang-format on

LineGlyph symbol_glyph(uint8_t b) {
    // Sees only bytes outside 0xB0..0xDF, which fallback_glyph looks up in BOX_GLYPHS. 0x9C lies
    // just past the Hebrew range, so it is the pound sign on both code pages.
    switch (b) {
        case 0x04:
            return LineGlyph::diamond;
        case 0x07:
            return LineGlyph::bullet;
        case 0x10:
        case 0x1A:
            return LineGlyph::right_arrow;
        case 0x11:
        case 0x1B:
            return LineGlyph::left_arrow;
        case 0x18:
        case 0x1E:
            return LineGlyph::up_arrow;
        case 0x19:
        case 0x1F:
            return LineGlyph::down_arrow;
        case 0x9C:
            return LineGlyph::sterling;
        case 0xE3:
            return LineGlyph::pi;
        case 0xF1:
            return LineGlyph::plus_minus;
        case 0xF2:
            return LineGlyph::greater_equal;
        case 0xF3:
            return LineGlyph::less_equal;
        case 0xF8:
            return LineGlyph::degree;
        case 0xFE:
            return LineGlyph::block;
        default:
            return LineGlyph::none;
    }
}

}  // namespace

ColourDepth choose_colour_depth(bool has_colours, int colours, int pairs) {
    if (!has_colours) return ColourDepth::none;
    // The sixteen-colour pairs are numbered 1..128, so 128 pairs, numbered 0..127, would be one
    // too few. A terminal with 256 colours but only 64 pairs gets eight.
    if (colours >= 16 && pairs > 128) return ColourDepth::sixteen;
    if (colours >= 8 && pairs >= 64) return ColourDepth::eight;
    return ColourDepth::none;
}

std::ostream& operator<<(std::ostream& out, const CellStyle& style) {
    return out << "{pair " << style.pair << ", fg " << style.fg << ", bg " << style.bg
               << (style.bold ? ", bold" : "") << (style.blink ? ", blink" : "")
               << (style.reverse ? ", reverse" : "") << "}";
}

CellStyle cell_style(uint8_t attr, ColourDepth depth) {
    // Bits 0-2 are the foreground, bit 3 its brightness, bits 4-6 the background and bit 7 blink:
    // 0x1E is bright 6 on 1.
    const auto fg_pc = static_cast<uint8_t>(attr & 0x07);
    const bool bright = (attr & 0x08) != 0;
    const auto bg_pc = static_cast<uint8_t>((attr >> 4) & 0x07);
    CellStyle style;
    style.blink = (attr & 0x80) != 0;
    switch (depth) {
        case ColourDepth::none:
            style.bold = bright;
            // Only background 7 survives without colours, as reverse video; any other looks like
            // black, and fg and bg stay -1.
            style.reverse = bg_pc == LIGHT_GREY;
            break;
        case ColourDepth::eight: {
            // For 0x1E the swap turns 6 into 3 and 1 into 4, so the pair is 4 * 8 + (3 ^ 7) = 36,
            // with bold for the bright bit. The XOR only reorders the eight foregrounds, so no two
            // combinations share a pair.
            const uint8_t fg = swap_red_blue(fg_pc);
            const uint8_t bg = swap_red_blue(bg_pc);
            // fg ^ 7 puts grey (7) at 0, so grey on black is pair 0.
            style.pair = static_cast<int16_t>(bg * 8 + (fg ^ 7));
            style.fg = fg;
            style.bg = bg;
            style.bold = bright;
            break;
        }
        case ColourDepth::sixteen: {
            // The 8 is added after the swap, which keeps just the low three bits and would lose
            // it. 0x1E becomes 11 on 4, pair 1 + 64 + 11 = 76; brightness is in the colour number,
            // so bold stays off.
            const auto fg = static_cast<uint8_t>(swap_red_blue(fg_pc) + (bright ? 8 : 0));
            const uint8_t bg = swap_red_blue(bg_pc);
            style.pair = static_cast<int16_t>(1 + bg * 16 + fg);
            style.fg = fg;
            style.bg = bg;
            break;
        }
    }
    return style;
}

FallbackGlyph fallback_glyph(CodePage cp, uint8_t b) {
    // Tested before the shared table, where these bytes stand for page 437's accented letters and
    // signs. The remaining bytes of page 862 use the 437 entries.
    if (cp == CodePage::cp862 && b >= 0x80 && b <= 0x9A) {
        return FallbackGlyph{LineGlyph::none, ASCII_862_HEBREW[b - 0x80u]};
    }
    FallbackGlyph glyph{LineGlyph::none, ASCII_437[b]};
    if (b >= 0xB0 && b <= 0xDF) {
        glyph.line = BOX_GLYPHS[b - 0xB0u];
    } else {
        glyph.line = symbol_glyph(b);
    }
    return glyph;
}

uint16_t key_word_for_input(bool is_key_code, uint32_t value, const CursesKeyCodes& codes) {
    if (is_key_code) {
        // A signed 64-bit copy holds any uint32_t value and compares with the int codes without
        // sign conversion. f0 itself is no function key, hence the strict lower bound; f0 + 2
        // gives 0x3C00, F2.
        const auto code = static_cast<int64_t>(value);
        if (code > codes.f0 && code <= codes.f0 + 10) {
            // F1..F10 are consecutive scan codes 0x3B..0x44.
            return static_cast<uint16_t>((0x3A + (code - codes.f0)) << 8);
        }
        if (code == codes.up) return KEYWORD_UP;
        if (code == codes.down) return KEYWORD_DOWN;
        if (code == codes.left) return KEYWORD_LEFT;
        if (code == codes.right) return KEYWORD_RIGHT;
        if (code == codes.enter) return KEYWORD_ENTER;
        if (code == codes.backspace) return KEYWORD_BACKSPACE;
        return KEYWORD_NONE;
    }
    // Here value is a character, so Enter and Backspace are recognised by their control codes, two
    // for each key.
    switch (value) {
        case '\n':
        case '\r':
            return KEYWORD_ENTER;
        case 8:
        case 127:
            return KEYWORD_BACKSPACE;
        case 27:
            return KEYWORD_ESC;
        default:
            break;
    }
    // The range is checked before narrowing to char: U+0141 would otherwise be cut to 0x41 and
    // arrive as the letter A.
    if (value >= 0x20 && value <= 0x7E) return key_word_for_char(static_cast<char>(value));
    return KEYWORD_NONE;
}

uint16_t function_key_for_alt_digit(uint32_t ch) {
    // Zero is taken apart because the formula below would give it 0x3A00, one scan code before F1;
    // '3' gives 0x3D00, F3.
    if (ch == '0') return KEYWORD_F10;
    if (ch >= '1' && ch <= '9') return static_cast<uint16_t>((0x3A + (ch - '0')) << 8);
    return KEYWORD_NONE;
}

}  // namespace orv
