#include "platform/terminal/console_font.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/code_pages.h"

namespace orv {
namespace {

// The map the kernel gives a console by default: slot i shows code page
// 437's character i, and a few look-alikes share a slot (the angstrom sign
// with A ring at 0x8F, as in the kernel's own table).
std::vector<unipair> code_page_437_map() {
    std::vector<unipair> map;
    for (unsigned i = 0; i < 256; ++i) {
        map.push_back(unipair{
            static_cast<unsigned short>(code_page_char(CodePage::cp437, static_cast<uint8_t>(i))),
            static_cast<unsigned short>(i)});
    }
    map.push_back(unipair{0x212B, 0x8F});
    return map;
}

TEST(ConsoleFont, LettersTakeTheSlotsOfTheCharactersTheyReplace) {
    const std::optional<HebrewSlots> slots = hebrew_glyph_slots(code_page_437_map(), 256);
    ASSERT_TRUE(slots.has_value());
    for (std::size_t i = 0; i < HEBREW_LETTERS; ++i) EXPECT_EQ((*slots)[i], 0x80 + i) << i;
}

TEST(ConsoleFont, ASlotAHebrewScreenShowsIsNeverTaken) {
    // Slot 0x85 (a grave) also shows the light shade, which code page 862
    // has at 0xB0; the 512-glyph font leaves its slots 256..511 unmapped.
    std::vector<unipair> map = code_page_437_map();
    map.push_back(unipair{0x2591, 0x85});
    const std::optional<HebrewSlots> slots = hebrew_glyph_slots(map, 512);
    ASSERT_TRUE(slots.has_value());
    EXPECT_EQ((*slots)[5], 511);
    EXPECT_EQ((*slots)[4], 0x84);
    EXPECT_EQ((*slots)[6], 0x86);
}

TEST(ConsoleFont, AFontWithoutTheLatinLettersUsesItsFreeSlotsFromTheTop) {
    // ASCII alone in slots 0..127, mapped through characters beyond any
    // code page in 128..199, nothing in 200..255.
    std::vector<unipair> map;
    for (unsigned short i = 0; i < 128; ++i) map.push_back(unipair{i, i});
    for (unsigned short i = 128; i < 200; ++i)
        map.push_back(unipair{static_cast<unsigned short>(0x0400 + i), i});
    const std::optional<HebrewSlots> slots = hebrew_glyph_slots(map, 256);
    ASSERT_TRUE(slots.has_value());
    for (std::size_t i = 0; i < HEBREW_LETTERS; ++i) EXPECT_EQ((*slots)[i], 255 - i) << i;
    // With 200..255 taken too, the Cyrillic slots (which a Hebrew screen
    // never sends) are used.
    for (unsigned short i = 200; i < 256; ++i) map.push_back(unipair{'#', i});
    const std::optional<HebrewSlots> cyrillic = hebrew_glyph_slots(map, 256);
    ASSERT_TRUE(cyrillic.has_value());
    EXPECT_EQ((*cyrillic)[0], 199);
    EXPECT_EQ((*cyrillic)[26], 173);
}

TEST(ConsoleFont, AFontWithNoSlotToSpareIsRefused) {
    // Every slot shows a character of code page 862 other than the letters.
    std::vector<unipair> map = code_page_437_map();
    for (unsigned short i = 0x80; i <= 0x9A; ++i) map.push_back(unipair{0x2591, i});
    EXPECT_FALSE(hebrew_glyph_slots(map, 256).has_value());
}

TEST(ConsoleFont, TheGlyphIsScaledAndCentredInTheConsolesCell) {
    std::array<uint8_t, FONT_HEIGHT> glyph{};
    for (std::size_t i = 0; i < FONT_HEIGHT; ++i) glyph[i] = static_cast<uint8_t>(0x80 >> (i % 8));
    glyph[0] = 0x81;

    // 8 x 16, the VGA console's: one blank line above and below.
    std::vector<uint8_t> cell(console_glyph_bytes(8), 0xEE);
    fit_glyph(glyph, 8, 16, cell);
    EXPECT_EQ(cell[0], 0);
    for (std::size_t i = 0; i < FONT_HEIGHT; ++i) EXPECT_EQ(cell[1 + i], glyph[i]) << i;
    for (std::size_t i = 15; i < CONSOLE_GLYPH_LINES; ++i) EXPECT_EQ(cell[i], 0) << i;

    // 16 x 32: every pixel doubled both ways, two blank lines above.
    std::vector<uint8_t> big(console_glyph_bytes(16), 0xEE);
    fit_glyph(glyph, 16, 32, big);
    EXPECT_EQ(big[0], 0);
    EXPECT_EQ(big[3], 0);
    for (std::size_t line : {2, 3}) {
        EXPECT_EQ(big[line * 2], 0xC0) << line;
        EXPECT_EQ(big[line * 2 + 1], 0x03) << line;
    }
    // Glyph line 13 is 0x04: its pixel 5 becomes pixels 10 and 11.
    EXPECT_EQ(big[(2 + 2 * 13) * 2], 0x00);
    EXPECT_EQ(big[(2 + 2 * 13) * 2 + 1], 0x30);

    // 8 x 8: each line the nearest of the glyph's.
    std::vector<uint8_t> small(console_glyph_bytes(8), 0xEE);
    fit_glyph(glyph, 8, 8, small);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(small[i], glyph[i * FONT_HEIGHT / 8]) << i;
    EXPECT_EQ(small[8], 0);
}

TEST(ConsoleFont, TheMapSendsEachLetterToItsSlotAndNowhereElse) {
    HebrewSlots slots{};
    for (std::size_t i = 0; i < HEBREW_LETTERS; ++i) slots[i] = static_cast<uint16_t>(300 + i);
    // A font with a stray alef of its own keeps none of it.
    const std::vector<unipair> map = {{'A', 65}, {0x05D0, 7}, {0x00C7, 0x80}};
    const std::vector<unipair> out = map_with_hebrew(map, slots);
    ASSERT_EQ(out.size(), 2 + HEBREW_LETTERS);
    EXPECT_EQ(out[0].unicode, 'A');
    EXPECT_EQ(out[1].unicode, 0x00C7);
    for (std::size_t i = 0; i < HEBREW_LETTERS; ++i) {
        EXPECT_EQ(out[2 + i].unicode, 0x05D0 + i);
        EXPECT_EQ(out[2 + i].fontpos, 300 + i);
    }
}

}  // namespace
}  // namespace orv
