#include "platform/terminal/terminal_mapping.h"

#include <array>
#include <string_view>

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
// fallback_glyph indexes this table with a raw byte and no range check, so all 256 entries must
// exist.
static_assert(ASCII_437.size() == 256);
// clang-format on

// Hebrew letters alef .. tav (code page 862, 0x80..0x9A) by their usual
// Latin letters, finals as their base letters.
constexpr std::string_view ASCII_862_HEBREW = "ABGDHVZXTYKKLMMNNSEPPCCQRWT";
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
    // Covers the bytes outside the box drawing range. Solid triangles and thin arrows share a
    // glyph, so 0x10 and 0x1A both give right_arrow; where the terminal lacks it, the ASCII table
    // still tells them apart as '>' and '-'.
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

// The order of the tests matters. A count below 8, negative ones included, gives none even if
// COLORTERM says truecolor, and the direct test comes before the count can settle for less. A
// count of 88 gives sixteen. The palette mode is never chosen here.
ColourMode choose_colour_mode(int colours, bool rgb_flag, std::string_view colorterm) {
    if (colours < 8) return ColourMode::none;
    if (rgb_flag || colorterm == "truecolor" || colorterm == "24bit") return ColourMode::direct;
    if (colours >= 256) return ColourMode::indexed;
    if (colours >= 16) return ColourMode::sixteen;
    return ColourMode::eight;
}

// For example 0x1E, bright yellow on blue, in mode eight: the low three bits 6 swap to 3 and bit 3
// gives bold, while background 1 swaps to 4. In mode sixteen the same attribute gives foreground
// 11 and no bold.
CellStyle cell_style(uint8_t attr, ColourMode mode) {
    const auto fg_pc = static_cast<uint8_t>(attr & 0x0F);
    // Bit 7 is masked off because it means blink here, which leaves eight backgrounds.
    const auto bg_pc = static_cast<uint8_t>((attr >> 4) & 0x07);
    const bool bright = (attr & 0x08) != 0;
    CellStyle style;
    style.blink = (attr & 0x80) != 0;
    switch (mode) {
        case ColourMode::none:
            style.bold = bright;
            style.reverse = bg_pc == LIGHT_GREY;
            break;
        case ColourMode::eight:
            style.fg = swap_red_blue(fg_pc & 0x07);
            style.bg = swap_red_blue(bg_pc);
            style.bold = bright;
            break;
        case ColourMode::sixteen:
        case ColourMode::palette:
            // The 8 is added after the swap because swap_red_blue keeps just the low three bits.
            style.fg = swap_red_blue(fg_pc & 0x07) + (bright ? 8 : 0);
            style.bg = swap_red_blue(bg_pc);
            break;
        case ColourMode::indexed:
            style.fg = VGA_INDEXED[fg_pc];
            style.bg = VGA_INDEXED[bg_pc];
            break;
        case ColourMode::direct: {
            const Rgb f = VGA_PALETTE[fg_pc];
            const Rgb b = VGA_PALETTE[bg_pc];
            style.fg = f.r << 16 | f.g << 8 | f.b;
            style.bg = b.r << 16 | b.g << 8 | b.b;
            break;
        }
    }
    return style;
}

std::array<CellStyle, 256> cell_styles(ColourMode mode) {
    // The index is wider than a byte because a uint8_t could never reach 256 and end the loop.
    std::array<CellStyle, 256> styles{};
    for (unsigned a = 0; a < styles.size(); ++a)
        styles[a] = cell_style(static_cast<uint8_t>(a), mode);
    return styles;
}

char acs_letter(LineGlyph glyph) {
    // Indexed by LineGlyph, none first.
    constexpr std::string_view LETTERS = " lkmjqxtuvwn0ha~`fg,+-.yz{}";
    static_assert(LETTERS.size() == static_cast<std::size_t>(LineGlyph::sterling) + 1);
    if (glyph == LineGlyph::none) return 0;
    return LETTERS[static_cast<std::size_t>(glyph)];
}

// Hebrew letters are taken first because the table for page 437 has accented Latin letters at
// those bytes. For example 0xC4 in page 437 gives ASCII '-' and box entry 0x14, h_line.
FallbackGlyph fallback_glyph(CodePage cp, uint8_t b) {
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

}  // namespace orv
