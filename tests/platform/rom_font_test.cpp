#include "platform/rom_font.h"

#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <ostream>

namespace orv {
namespace {

using Glyph = std::array<uint8_t, FONT_HEIGHT>;

Glyph glyph(const FontTable& font, unsigned code) {
    Glyph g{};
    for (std::size_t row = 0; row < FONT_HEIGHT; ++row) g[row] = font[code * FONT_HEIGHT + row];
    return g;
}

bool blank(const Glyph& g) {
    for (const uint8_t row : g) {
        if (row != 0) return false;
    }
    return true;
}

int lit_pixels(const Glyph& g) {
    int n = 0;
    for (const uint8_t row : g) n += static_cast<int>(std::bitset<8>(row).count());
    return n;
}

// Which of the 14 rows have their leftmost (mask 0x80) or rightmost (0x01)
// pixel lit, one bit a row: the profile a glyph shows its left or right
// neighbour.
uint16_t column_profile(const Glyph& g, uint8_t mask) {
    uint16_t profile = 0;
    for (std::size_t row = 0; row < FONT_HEIGHT; ++row) {
        if (g[row] & mask) profile = static_cast<uint16_t>(profile | (1U << row));
    }
    return profile;
}

TEST(RomFont, BlankCodePointsAreBlank) {
    for (const unsigned code : {0x00U, 0x20U, 0xFFU}) {
        EXPECT_TRUE(blank(glyph(ROM_FONT, code))) << "code point 0x" << std::hex << code;
    }
}

// Every other code point carries a glyph of its own: a glyph left undrawn, or
// one pasted twice, shows here.
TEST(RomFont, EveryOtherGlyphIsDrawnAndDistinct) {
    for (unsigned a = 0x01; a <= 0xFE; ++a) {
        if (a == 0x20) continue;
        const Glyph ga = glyph(ROM_FONT, a);
        EXPECT_FALSE(blank(ga)) << "code point 0x" << std::hex << a;
        for (unsigned b = a + 1; b <= 0xFE; ++b) {
            if (b == 0x20) continue;
            EXPECT_NE(ga, glyph(ROM_FONT, b)) << std::hex << "0x" << a << " and 0x" << b;
        }
    }
}

// The blocks fix the byte layout: one byte a scan line from the top, the
// leftmost pixel in the most significant bit; the halves split the cell
// without overlap.
TEST(RomFont, BlocksFillTheirPartOfTheCell) {
    for (std::size_t row = 0; row < FONT_HEIGHT; ++row) {
        SCOPED_TRACE(::testing::Message() << "scan line " << row);
        EXPECT_EQ(glyph(ROM_FONT, 0xDB)[row], 0xFF);                   // full
        EXPECT_EQ(glyph(ROM_FONT, 0xDD)[row], 0xF0);                   // left half
        EXPECT_EQ(glyph(ROM_FONT, 0xDE)[row], 0x0F);                   // right half
        EXPECT_EQ(glyph(ROM_FONT, 0xDF)[row], row < 7 ? 0xFF : 0x00);  // upper half
        EXPECT_EQ(glyph(ROM_FONT, 0xDC)[row], row < 7 ? 0x00 : 0xFF);  // lower half
    }
}

// Light, medium and dark shade darken in that order, and each repeats every
// two scan lines, so that a column of shaded cells shows no seam.
TEST(RomFont, ShadesDarkenAndTileWithoutSeams) {
    EXPECT_LT(lit_pixels(glyph(ROM_FONT, 0xB0)), lit_pixels(glyph(ROM_FONT, 0xB1)));
    EXPECT_LT(lit_pixels(glyph(ROM_FONT, 0xB1)), lit_pixels(glyph(ROM_FONT, 0xB2)));
    EXPECT_LT(lit_pixels(glyph(ROM_FONT, 0xB2)), lit_pixels(glyph(ROM_FONT, 0xDB)));
    for (const unsigned code : {0xB0U, 0xB1U, 0xB2U}) {
        const Glyph g = glyph(ROM_FONT, code);
        for (std::size_t row = 0; row < FONT_HEIGHT; ++row) {
            EXPECT_EQ(g[row], g[(row + 2) % FONT_HEIGHT])
                << "shade 0x" << std::hex << code << " scan line " << std::dec << row;
        }
    }
}

// The weight of a box-drawing glyph's line on each side: 0 none, 1 single,
// 2 double.
struct BoxCase {
    unsigned code;
    int up, down, left, right;
};

std::ostream& operator<<(std::ostream& os, const BoxCase& c) {
    return os << "0x" << std::hex << c.code << std::dec << " up " << c.up << " down " << c.down
              << " left " << c.left << " right " << c.right;
}

constexpr std::array<BoxCase, 40> BOX_CASES = {{
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0},
    {0xB7, 0, 2, 1, 0}, {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0},
    {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0}, {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0},
    {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1}, {0xC2, 0, 1, 1, 1},
    {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
    {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2},
    {0xCB, 0, 2, 2, 2}, {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2},
    {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1}, {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1},
    {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2}, {0xD6, 0, 2, 0, 1},
    {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
}};

class BoxDrawing : public testing::TestWithParam<BoxCase> {};

// A straight line is the same along the whole cell: every scan line of the
// vertical lines, every column of the horizontal ones.
TEST(RomFont, StraightLinesRunThroughTheWholeCell) {
    for (const unsigned code : {0xB3U, 0xBAU}) {
        const Glyph g = glyph(ROM_FONT, code);
        for (const uint8_t row : g) EXPECT_EQ(row, g[0]) << "0x" << std::hex << code;
    }
    for (const unsigned code : {0xC4U, 0xCDU}) {
        const Glyph g = glyph(ROM_FONT, code);
        for (uint8_t mask = 0x80; mask != 0; mask = static_cast<uint8_t>(mask >> 1)) {
            EXPECT_EQ(column_profile(g, mask), column_profile(g, 0x80)) << "0x" << std::hex << code;
        }
    }
}

// Each side shows the straight line of its weight where that line leaves the
// cell (and nothing where the glyph has no line), so any two box-drawing
// cells side by side or one above the other meet pixel for pixel.
TEST_P(BoxDrawing, LinesMeetTheCellEdgesWhereTheStraightLinesDo) {
    const BoxCase c = GetParam();
    const Glyph g = glyph(ROM_FONT, c.code);
    const std::array<uint8_t, 3> vertical = {0, glyph(ROM_FONT, 0xB3)[0], glyph(ROM_FONT, 0xBA)[0]};
    const std::array<uint16_t, 3> horizontal = {0, column_profile(glyph(ROM_FONT, 0xC4), 0x80),
                                                column_profile(glyph(ROM_FONT, 0xCD), 0x80)};
    EXPECT_EQ(g[0], vertical[static_cast<std::size_t>(c.up)]) << "top edge";
    EXPECT_EQ(g[FONT_HEIGHT - 1], vertical[static_cast<std::size_t>(c.down)]) << "bottom edge";
    EXPECT_EQ(column_profile(g, 0x80), horizontal[static_cast<std::size_t>(c.left)]) << "left edge";
    EXPECT_EQ(column_profile(g, 0x01), horizontal[static_cast<std::size_t>(c.right)])
        << "right edge";
}

INSTANTIATE_TEST_SUITE_P(RomFont, BoxDrawing, testing::ValuesIn(BOX_CASES));

}  // namespace
}  // namespace orv
