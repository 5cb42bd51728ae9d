/*
 * Checks how PC text attributes and code page bytes are mapped to what a terminal can show. The
 * colour mode is chosen from the terminal's capabilities, and the same attribute then gives a
 * different style in each mode: ANSI numbers, palette entries, RGB values or no colours at all.
 * Where a character itself cannot be written, a fallback gives a printable ASCII character and,
 * for borders and the like, a line drawing glyph. The functions are tested one by one, mostly with
 * tables of inputs and expected results.
 */
#include "platform/terminal/terminal_mapping.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace orv {
namespace {

// Bits 0 and 2 change places and bit 1 stays. Blue with green is 3 (011) and becomes 6 (110),
// while 2, 5 and 7 map to themselves, as does 0.
TEST(Colours, RedAndBlueSwapGreenStays) {
    // PC: 1 blue, 2 green, 4 red; ANSI: 1 red, 2 green, 4 blue.
    const std::array<uint8_t, 8> expected = {0, 4, 2, 6, 1, 5, 3, 7};
    for (uint8_t pc = 0; pc < 8; ++pc) EXPECT_EQ(swap_red_blue(pc), expected[pc]) << int{pc};
}

// Either the RGB flag or a COLORTERM of "truecolor" or "24bit" leads to direct colour, but
// COLORTERM cannot add colour to an entry that has hardly any: with 8 colours it gives direct,
// with 2 it gives none. Counts between the steps fall to the lower one, so 88 is treated as
// sixteen.
TEST(Colours, ModeFromTerminalCapabilities) {
    struct Case {
        int colours;
        bool rgb;
        const char* colorterm;
        ColourMode want;
    };
    for (const Case& c : {
             Case{256, false, "", ColourMode::indexed},
             Case{256, false, "truecolor", ColourMode::direct},
             Case{256, false, "24bit", ColourMode::direct},
             Case{256, false, "yes", ColourMode::indexed},  // says nothing about depth
             Case{16777216, true, "", ColourMode::direct},  // an entry with the RGB flag
             Case{16, false, "", ColourMode::sixteen}, Case{88, false, "", ColourMode::sixteen},
             Case{8, false, "", ColourMode::eight}, Case{8, false, "truecolor", ColourMode::direct},
             Case{2, false, "truecolor", ColourMode::none},  // a monochrome entry stays so
             Case{-1, false, "", ColourMode::none},          // no colours capability
         }) {
        EXPECT_EQ(choose_colour_mode(c.colours, c.rgb, c.colorterm), c.want)
            << c.colours << " colours, rgb " << c.rgb << ", COLORTERM " << c.colorterm;
    }
}

// The 256-colour entries for the VGA colours: the cube's and greys' nearest,
// never one of the themed entries 0..15; black and white exactly.
TEST(Colours, IndexedEntriesNearTheVgaPalette) {
    // Cube entries are 16 + 36r + 6g + b with levels 0 to 5, so FFFF5F is 16 + 180 + 30 + 1 = 227.
    // Greys start at 232 with 08 and rise by 10, so 248 is 8 + 160 = 168, or A8.
    EXPECT_EQ(VGA_INDEXED[0x0], 16);   // 000000
    EXPECT_EQ(VGA_INDEXED[0x1], 19);   // 0000AA -> 0000AF
    EXPECT_EQ(VGA_INDEXED[0x7], 248);  // AAAAAA -> grey A8
    EXPECT_EQ(VGA_INDEXED[0x8], 240);  // 555555 -> grey 58
    EXPECT_EQ(VGA_INDEXED[0xF], 231);  // FFFFFF
    EXPECT_EQ(VGA_INDEXED[0xE], 227);  // FFFF55 -> FFFF5F
    for (std::size_t pc = 0; pc < 16; ++pc) {
        const Rgb want = VGA_PALETTE[pc];
        const Rgb got = indexed_colour(VGA_INDEXED[pc]);
        // The limit is exactly the widest gap in the entries above, 0x55 to 0x5F. The difference
        // may have either sign: AA goes up to AF in the cube but down to A8 among the greys.
        for (auto [w, g] : {std::pair{want.r, got.r}, {want.g, got.g}, {want.b, got.b}})
            EXPECT_LE(std::abs(w - g), 10) << "PC colour " << pc;
    }
}

// The attribute holds the foreground in its low four bits, the background in bits 4 to 6 and
// blinking in bit 7. The wanted style lists foreground, background, bold, blink and reverse, with
// -1 for a colour that is not set.
struct StyleCase {
    uint8_t attr;
    ColourMode mode;
    CellStyle want;
};
// GoogleTest finds this operator when it prints a parameter. The int conversions make the
// attribute come out as a number and not as a character, and std::dec is needed because std::hex
// stays in force on the stream.
std::ostream& operator<<(std::ostream& out, const StyleCase& c) {
    return out << "attr 0x" << std::hex << int{c.attr} << std::dec << " mode "
               << static_cast<int>(c.mode) << " want fg " << c.want.fg << " bg " << c.want.bg
               << " bold " << c.want.bold << " blink " << c.want.blink << " reverse "
               << c.want.reverse;
}
class StyleTest : public ::testing::TestWithParam<StyleCase> {};

// For 0x4E with 8 colours, the low digit E is bright plus 6, which swaps to 3 with bold, and the
// background 4 swaps to 1. With 16 colours a bright foreground adds 8 instead, so 0x1E gives 3 + 8
// = 11. The indexed and direct modes look colours up by PC number, without the swap.
TEST_P(StyleTest, AttributeShowsAs) {
    EXPECT_EQ(cell_style(GetParam().attr, GetParam().mode), GetParam().want);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Attributes, StyleTest,
    ::testing::Values(
        // 8 colours: bright folds into bold.
        StyleCase{0x07, ColourMode::eight, {7, 0, false, false, false}},
        StyleCase{0x0F, ColourMode::eight, {7, 0, true, false, false}},
        StyleCase{0x17, ColourMode::eight, {7, 4, false, false, false}},   // grey on blue
        StyleCase{0x4E, ColourMode::eight, {3, 1, true, false, false}},    // yellow on red
        StyleCase{0xF1, ColourMode::eight, {4, 7, false, true, false}},    // blinking
        // 16 colours: bright foregrounds are 8..15, no bold.
        StyleCase{0x07, ColourMode::sixteen, {7, 0, false, false, false}},
        StyleCase{0x1F, ColourMode::sixteen, {15, 4, false, false, false}},
        StyleCase{0x79, ColourMode::sixteen, {12, 7, false, false, false}},
        StyleCase{0x1E, ColourMode::sixteen, {11, 4, false, false, false}},  // yellow on blue
        StyleCase{0x8C, ColourMode::sixteen, {9, 0, false, true, false}},    // blinking
        // 256 colours: the entries nearest the VGA's.
        StyleCase{0x17, ColourMode::indexed, {248, 19, false, false, false}},
        StyleCase{0x70, ColourMode::indexed, {16, 248, false, false, false}},
        // Direct: the VGA's own colours.
        StyleCase{0x17, ColourMode::direct, {0xAAAAAA, 0x0000AA, false, false, false}},
        StyleCase{0x6E, ColourMode::direct, {0xFFFF55, 0xAA5500, false, false, false}},
        StyleCase{0xC8, ColourMode::direct, {0x555555, 0xAA0000, false, true, false}},
        // No colours: a light (grey) background reverses; bright is bold.
        StyleCase{0x17, ColourMode::none, {-1, -1, false, false, false}},
        StyleCase{0x70, ColourMode::none, {-1, -1, false, false, true}},  // today's cell
        StyleCase{0x79, ColourMode::none, {-1, -1, true, false, true}},   // menu's current item
        StyleCase{0xF0, ColourMode::none, {-1, -1, false, true, true}}));
// clang-format on

TEST(Fallback, EveryByteHasPrintableAscii) {
    for (CodePage cp : {CodePage::cp437, CodePage::cp862}) {
        // The counter is wider than a byte on purpose: a uint8_t would wrap from 0xFF to 0 and the
        // loop would not end.
        for (unsigned b = 0; b <= 0xFF; ++b) {
            const char c = fallback_glyph(cp, static_cast<uint8_t>(b)).ascii;
            EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << "byte 0x" << std::hex << b;
        }
    }
    // A plain letter stands for itself and has no line glyph, so it is written as ordinary text.
    EXPECT_EQ(fallback_glyph(CodePage::cp437, 'k').ascii, 'k');
    EXPECT_EQ(fallback_glyph(CodePage::cp437, 'k').line, LineGlyph::none);
}

// Double and single borders share one glyph, as 0xCD and 0xC4 both become h_line. Both code pages
// are checked because they have these bytes in common.
TEST(Fallback, WindowBordersAndFrameUseLineDrawing) {
    const std::vector<std::pair<uint8_t, LineGlyph>> cases = {
        {0xC9, LineGlyph::ul_corner}, {0xBB, LineGlyph::ur_corner}, {0xC8, LineGlyph::ll_corner},
        {0xBC, LineGlyph::lr_corner}, {0xCD, LineGlyph::h_line},    {0xBA, LineGlyph::v_line},
        {0xC4, LineGlyph::h_line},    {0xB3, LineGlyph::v_line},    {0xC2, LineGlyph::top_tee},
        {0xC5, LineGlyph::plus},      {0xB0, LineGlyph::board},     {0xDB, LineGlyph::block},
    };
    for (const auto& [b, line] : cases) {
        EXPECT_EQ(fallback_glyph(CodePage::cp437, b).line, line) << std::hex << int{b};
        EXPECT_EQ(fallback_glyph(CodePage::cp862, b).line, line) << std::hex << int{b};
    }
}

// The same byte 0x80 gives A or C depending on the code page, so the page has to be passed along
// with the byte. The letters run from 0x80 to 0x9A, and 0x9C, just past them, must be a pound sign
// again and not a letter.
TEST(Fallback, HebrewLettersBecomeLatinLettersOnlyIn862) {
    EXPECT_EQ(fallback_glyph(CodePage::cp862, 0x80).ascii, 'A');  // alef
    EXPECT_EQ(fallback_glyph(CodePage::cp862, 0x99).ascii, 'W');  // shin
    EXPECT_EQ(fallback_glyph(CodePage::cp862, 0x9A).ascii, 'T');  // tav
    EXPECT_EQ(fallback_glyph(CodePage::cp437, 0x80).ascii, 'C');  // C cedilla
    EXPECT_EQ(fallback_glyph(CodePage::cp862, 0x9C).line, LineGlyph::sterling);
}

}  // namespace
}  // namespace orv
