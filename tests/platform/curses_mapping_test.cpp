/*
 * Checks the pure functions that stand between PC conventions and curses, so no terminal is
 * needed. On the output side a terminal's capabilities select a colour depth, cell_style turns an
 * attribute into a pair, colours and flags for that depth, and fallback_glyph supplies ASCII or
 * line drawing for a byte. On the input side curses key codes and plain characters become BIOS key
 * words. The expected pair numbers fix a layout that differs between the depths.
 */
#include "platform/curses_mapping.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "platform/keys.h"

namespace orv {
namespace {

// Bits 0 and 2 change places and bit 1 stays: 3 (blue and green) becomes 6, while 5 has both outer
// bits set and is unchanged.
TEST(Colours, RedAndBlueSwapGreenStays) {
    // PC: 1 blue, 2 green, 4 red; curses: 1 red, 2 green, 4 blue.
    const std::array<uint8_t, 8> expected = {0, 4, 2, 6, 1, 5, 3, 7};
    for (uint8_t pc = 0; pc < 8; ++pc) EXPECT_EQ(swap_red_blue(pc), expected[pc]) << int{pc};
}

// Sixteen colours need 129 pairs, because pairs 1 to 128 are used and pair 0 is left alone; eight
// colours need 64, pairs 0 to 63. One pair short drops to the next depth, so 128 pairs give eight
// and 63 give none, however many colours there are.
TEST(Colours, DepthFromTerminalCapabilities) {
    struct Case {
        bool has;
        int colours, pairs;
        ColourDepth want;
    };
    for (const Case& c :
         {Case{false, 256, 65536, ColourDepth::none},
          // 256-colour terminals get the sixteen standard colours.
          Case{true, 256, 65536, ColourDepth::sixteen}, Case{true, 256, 129, ColourDepth::sixteen},
          Case{true, 256, 128, ColourDepth::eight}, Case{true, 256, 64, ColourDepth::eight},
          Case{true, 16, 256, ColourDepth::sixteen}, Case{true, 16, 128, ColourDepth::eight},
          Case{true, 8, 64, ColourDepth::eight}, Case{true, 8, 63, ColourDepth::none},
          Case{true, 2, 2, ColourDepth::none}}) {
        EXPECT_EQ(choose_colour_depth(c.has, c.colours, c.pairs), c.want)
            << c.has << " " << c.colours << " colours " << c.pairs << " pairs";
    }
}

// Each depth gives every foreground/background combination its own pair,
// within the pairs that depth may use, and the same colours for the same pair;
// the colours stay within those the depth needs from the terminal.
TEST(Colours, PairsAreDistinctAndFitTheDepth) {
    // The pair range is foregrounds times backgrounds: 8 times 8 from pair 0, or 16 times 8 from
    // pair 1. Backgrounds stop at 7 in both depths.
    struct Limit {
        ColourDepth depth;
        int first, last;
        int max_fg, max_bg;
    };
    for (const Limit& limit :
         {Limit{ColourDepth::eight, 0, 63, 7, 7}, Limit{ColourDepth::sixteen, 1, 128, 15, 7}}) {
        std::map<int, std::pair<int, int>> colours_of_pair;
        std::set<std::pair<int, int>> combos;
        // The top bit of an attribute is blinking and does not select a colour, so the lower 128
        // values cover the combinations.
        for (unsigned attr = 0; attr < 0x80; ++attr) {
            const CellStyle s = cell_style(static_cast<uint8_t>(attr), limit.depth);
            EXPECT_GE(s.pair, limit.first) << std::hex << attr;
            EXPECT_LE(s.pair, limit.last) << std::hex << attr;
            EXPECT_TRUE(s.fg >= 0 && s.fg <= limit.max_fg) << std::hex << attr;
            EXPECT_TRUE(s.bg >= 0 && s.bg <= limit.max_bg) << std::hex << attr;
            // emplace keeps the first entry for a pair, so a repeat must carry the same colours.
            // Repeats are normal with eight colours: 0x07 and 0x0F both use pair 0 and differ in
            // bold.
            const auto [it, fresh] = colours_of_pair.emplace(s.pair, std::pair{s.fg, s.bg});
            if (!fresh) {
                EXPECT_EQ(it->second, (std::pair<int, int>{s.fg, s.bg})) << std::hex << attr;
            }
            combos.insert({s.fg, s.bg});
        }
        // The check above rules out one pair with two sets of colours; equal sizes rule out one
        // set of colours spread over two pairs.
        EXPECT_EQ(colours_of_pair.size(), combos.size()) << "one pair per colour combination";
    }
}

// The wanted style is listed as pair, foreground, background, then bold, blinking and reversed.
// The colours are curses numbers, with red and blue already swapped, and -1 where the terminal has
// none.
struct StyleCase {
    uint8_t attr;
    ColourDepth depth;
    CellStyle want;
};
std::ostream& operator<<(std::ostream& out, const StyleCase& c) {
    // The attribute is widened to int because a uint8_t would print as a character. Hex stays set
    // on a stream, so it is switched back before the depth.
    return out << "attr 0x" << std::hex << int{c.attr} << std::dec << " depth "
               << static_cast<int>(c.depth) << " want " << c.want;
}
class StyleTest : public ::testing::TestWithParam<StyleCase> {};

// With eight colours the pair is background times 8 plus 7 minus foreground, which puts grey on
// black at 0: 0x1E is 3 on 4, so 32 + 4 = 36. With sixteen it is 1 plus background times 16 plus
// foreground: 0x1E is 11 on 4, so 1 + 64 + 11 = 76.
TEST_P(StyleTest, AttributeShowsAs) {
    EXPECT_EQ(cell_style(GetParam().attr, GetParam().depth), GetParam().want);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Attributes, StyleTest,
    ::testing::Values(
        // 8 colours: grey on black is pair 0; bright folds into bold.
        StyleCase{0x07, ColourDepth::eight, {0, 7, 0, false, false, false}},
        StyleCase{0x0F, ColourDepth::eight, {0, 7, 0, true, false, false}},
        StyleCase{0x17, ColourDepth::eight, {32, 7, 4, false, false, false}},  // grey on blue
        StyleCase{0x1E, ColourDepth::eight, {36, 3, 4, true, false, false}},   // yellow on blue
        StyleCase{0x4E, ColourDepth::eight, {12, 3, 1, true, false, false}},   // yellow on red
        StyleCase{0xF1, ColourDepth::eight, {59, 4, 7, false, true, false}},   // blinking
        // 16 colours (256-colour terminals too): the standard colours, bright
        // foregrounds are 8..15, no bold; grey on black has a pair of its own.
        StyleCase{0x07, ColourDepth::sixteen, {8, 7, 0, false, false, false}},
        StyleCase{0x1F, ColourDepth::sixteen, {80, 15, 4, false, false, false}},
        StyleCase{0x79, ColourDepth::sixteen, {125, 12, 7, false, false, false}},
        StyleCase{0x71, ColourDepth::sixteen, {117, 4, 7, false, false, false}},  // blue on grey
        StyleCase{0x1E, ColourDepth::sixteen, {76, 11, 4, false, false, false}},  // yellow on blue
        StyleCase{0x08, ColourDepth::sixteen, {9, 8, 0, false, false, false}},    // dark grey
        StyleCase{0x8C, ColourDepth::sixteen, {10, 9, 0, false, true, false}},    // blinking
        // No colours: a light (grey) background reverses; bright is bold.
        StyleCase{0x17, ColourDepth::none, {0, -1, -1, false, false, false}},
        StyleCase{0x70, ColourDepth::none, {0, -1, -1, false, false, true}},  // today's cell
        StyleCase{0x79, ColourDepth::none, {0, -1, -1, true, false, true}},   // menu's current item
        StyleCase{0x0F, ColourDepth::none, {0, -1, -1, true, false, false}},
        StyleCase{0xF0, ColourDepth::none, {0, -1, -1, false, true, true}}));
// clang-format on

TEST(Fallback, EveryByteHasPrintableAscii) {
    for (CodePage cp : {CodePage::cp437, CodePage::cp862}) {
        for (unsigned b = 0; b <= 0xFF; ++b) {
            // A byte of 0x80 or more passed through unchanged would fail whether char is signed or
            // not, being either negative or above 0x7E.
            const char c = fallback_glyph(cp, static_cast<uint8_t>(b)).ascii;
            EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << "byte 0x" << std::hex << b;
        }
    }
    EXPECT_EQ(fallback_glyph(CodePage::cp437, 'k').ascii, 'k');
    // An ordinary letter has no line glyph, so its ASCII character is the whole answer.
    EXPECT_EQ(fallback_glyph(CodePage::cp437, 'k').line, LineGlyph::none);
}

// Single and double lines share a glyph: 0xC4 and 0xCD are both h_line, 0xB3 and 0xBA both v_line.
// The two pages must agree, since these bytes lie above the Hebrew letters.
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

TEST(Fallback, HebrewLettersBecomeLatinLettersOnlyIn862) {
    EXPECT_EQ(fallback_glyph(CodePage::cp862, 0x80).ascii, 'A');  // alef
    EXPECT_EQ(fallback_glyph(CodePage::cp862, 0x99).ascii, 'W');  // shin
    EXPECT_EQ(fallback_glyph(CodePage::cp862, 0x9A).ascii, 'T');  // tav
    EXPECT_EQ(fallback_glyph(CodePage::cp437, 0x80).ascii, 'C');  // C cedilla
    EXPECT_EQ(fallback_glyph(CodePage::cp862, 0x9C).line, LineGlyph::sterling);
}

TEST(TerminalKeys, KeyCodesAndCharactersBecomeKeyWords) {
    // The codes ncurses uses on Linux.
    CursesKeyCodes codes;
    // Function keys are counted from f0, in octal: 0411 is F1 and 0422, ten above 0410, is F10. F0
    // itself and 0423 fall outside the range and give no key.
    codes.f0 = 0410;
    codes.up = 0403;
    codes.down = 0402;
    codes.left = 0404;
    codes.right = 0405;
    codes.enter = 0527;
    codes.backspace = 0407;
    // clang-format off
    const std::vector<std::tuple<bool, uint32_t, uint16_t>> cases = {
        {true, 0411, KEYWORD_F1},     {true, 0412, KEYWORD_F2},       {true, 0417, KEYWORD_F7},
        {true, 0422, KEYWORD_F10},    {true, 0423, KEYWORD_NONE},     {true, 0410, KEYWORD_NONE},  // F11, F0
        {true, 0403, KEYWORD_UP},     {true, 0402, KEYWORD_DOWN},     {true, 0404, KEYWORD_LEFT},
        {true, 0405, KEYWORD_RIGHT},  {true, 0527, KEYWORD_ENTER},    {true, 0407, KEYWORD_BACKSPACE},
        {true, 0406, KEYWORD_NONE},   // Home
        {false, '\n', KEYWORD_ENTER}, {false, '\r', KEYWORD_ENTER},   {false, 127, KEYWORD_BACKSPACE},
        {false, 8, KEYWORD_BACKSPACE}, {false, 27, KEYWORD_ESC},      {false, '7', 0x0837},
        {false, 'x', 0x2D78},     {false, 9, KEYWORD_NONE},       {false, 0x05D0, KEYWORD_NONE},
        {false, 0xB5, KEYWORD_NONE},  // would read as '5' by its low seven bits
    };
    // clang-format on
    for (const auto& [is_code, value, want] : cases) {
        // The flag is needed because key codes and characters overlap as numbers: 0407 is
        // Backspace as a code but an accented letter as a character. A typed character's word has
        // the scan code in the high byte and the character in the low one, so x is 0x2D78.
        EXPECT_EQ(key_word_for_input(is_code, value, codes), want)
            << (is_code ? "code 0" : "char ") << std::oct << value;
    }
}

TEST(TerminalKeys, AltDigitsAreFunctionKeys) {
    EXPECT_EQ(function_key_for_alt_digit('1'), KEYWORD_F1);
    EXPECT_EQ(function_key_for_alt_digit('7'), KEYWORD_F7);
    EXPECT_EQ(function_key_for_alt_digit('9'), KEYWORD_F9);
    EXPECT_EQ(function_key_for_alt_digit('0'), KEYWORD_F10);
    // The slash and the colon are the neighbours of 0 and 9 in ASCII, so they catch a digit range
    // that is one too wide at either end.
    for (uint32_t c : {uint32_t{'a'}, uint32_t{'/'}, uint32_t{':'}, uint32_t{27}}) {
        EXPECT_EQ(function_key_for_alt_digit(c), KEYWORD_NONE) << c;
    }
}

}  // namespace
}  // namespace orv
