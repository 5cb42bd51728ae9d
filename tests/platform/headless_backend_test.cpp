/*
 * Runs the platform layer without a terminal: a fixed date and a list of keys go in, and the tests
 * read back what the backend recorded. Key scripts become key words, which Platform hands out one
 * per read until none is left and the read throws EndOfRun. The other tests cover dumping a Screen
 * as text and attributes, and the video adapter, whose font load also decides the code page a
 * screen's bytes are read in.
 */
#include "platform/headless_backend.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/video_adapter.h"

namespace orv {
namespace {

TEST(KeyScript, NamesAndCharactersBecomeKeyWords) {
    // A key word has the scan code in its high byte and the ASCII code in its low byte: F1 is
    // 0x3B00, with no character, and '?' is 0x353F.
    const auto keys = parse_key_script("F1 F10 Left Right Up Down Enter Esc Backspace 1 a Z ?");
    ASSERT_TRUE(keys.has_value());
    const std::vector<uint16_t> expected = {0x3B00, 0x4400, 0x4B00, 0x4D00, 0x4800, 0x5000, 0x1C0D,
                                            0x011B, 0x0E08, 0x0231, 0x1E61, 0x2C5A, 0x353F};
    EXPECT_EQ(*keys, expected);
}

TEST(KeyScript, BlanksOfAnyKindSeparateAndEmptyIsNoKeys) {
    const auto keys = parse_key_script("  F2\t1\n9 \r\n8  9 ");
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(*keys, (std::vector<uint16_t>{KeyWord::F2, 0x0231, 0x0A39, 0x0938, 0x0A39}));
    // An empty script is valid and gives an empty list; a bad one gives no list, so callers must
    // test has_value() to tell them apart.
    const auto none = parse_key_script("");
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
}

TEST(KeyScript, UnknownNameGivesNothing) {
    // Names are case-sensitive, a run of letters is not split into single keys, and one bad word
    // rejects the script even after a good one, as in "F1 Home".
    for (const char* script : {"F11", "f1", "F1 Home", "Enter Escape", "F0", "ab", "\x80"}) {
        EXPECT_FALSE(parse_key_script(script).has_value()) << script;
    }
}

TEST(KeyWords, PrintableCharactersCarryTheirScanCodes) {
    const std::vector<std::pair<char, uint16_t>> cases = {
        {' ', 0x3920}, {'0', 0x0B30}, {'5', 0x0635}, {'9', 0x0A39}, {'a', 0x1E61}, {'A', 0x1E41},
        {'q', 0x1071}, {'m', 0x326D}, {'z', 0x2C7A}, {'-', 0x0C2D}, {'~', 0x297E}, {'/', 0x352F},
    };
    for (const auto& [c, word] : cases) EXPECT_EQ(key_word_for_char(c), word) << "'" << c << "'";
    // Enter and Esc have key words by name, but their control characters have none here. 0xB5 is
    // negative where char is signed, so a table lookup needs a range check first.
    for (char c : {'\0', '\r', '\x1b', '\x7f', static_cast<char>(0xB5)}) {
        EXPECT_EQ(key_word_for_char(c), KeyWord::NONE) << static_cast<int>(c);
    }
}

TEST(HeadlessBackend, KeysInOrderThenEndOfRunKeepingFinalScreen) {
    HeadlessBackend backend({2024, 10, 3}, {KeyWord::F1, KeyWord::ESC});
    Platform p(backend);
    int waits = 0;
    backend.on_key_wait = [&waits](const Screen&) { ++waits; };
    EXPECT_EQ(p.bios.read_key(), KeyWord::F1);
    p.screen.at(3, 4) = Cell{'Q', 0x4E};
    EXPECT_EQ(p.bios.read_key(), KeyWord::ESC);
    EXPECT_EQ(backend.keys_left(), 0u);
    // Written after the last scripted key, so the final screen holds it only if the read that ends
    // the run captures the screen before throwing.
    p.screen.at(3, 5) = Cell{'R', 0x1F};
    p.adapter.load_user_font(FontTable{}, 256, 0, 0, 14);
    try {
        p.bios.read_key();
        FAIL() << "no EndOfRun";
    } catch (const EndOfRun& end) {
        EXPECT_EQ(end.status, 1);
    }
    EXPECT_EQ(backend.final_screen(), p.screen);
    EXPECT_EQ(backend.final_code_page(), CodePage::cp862);
    EXPECT_EQ(backend.keys_read(), 2u);
    // The read that finds no key also waits and presents: two keys, three waits.
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(backend.presents(), 3);
}

TEST(HeadlessBackend, BeginCanFailAsWithoutTerminal) {
    HeadlessBackend backend({2024, 10, 3}, {});
    Platform p(backend);
    backend.set_begin_fails(true);
    EXPECT_EQ(p.windows.wn_begin(), 0);
    EXPECT_FALSE(p.windows.why().empty());
    EXPECT_FALSE(backend.begun());

    HeadlessBackend working({2024, 10, 3}, {});
    Platform q(working);
    EXPECT_EQ(q.windows.wn_begin(), 1);
    EXPECT_TRUE(working.begun());
    q.windows.wn_end();
    EXPECT_TRUE(working.ended());
}

TEST(HeadlessBackend, DateToneAndConsoleAreRecorded) {
    HeadlessBackend backend({2024, 10, 3}, {});
    EXPECT_EQ(backend.local_date().year, 2024);
    EXPECT_EQ(backend.local_date().month, 10);
    EXPECT_EQ(backend.local_date().day, 3);
    backend.tone(150, 1200);
    backend.tone(150, 1200);
    EXPECT_EQ(backend.beeps(), 2);
    backend.console_write("usage\n");
    // The explicit length carries the NUL through; 6 and 3 bytes make the 9 expected below.
    backend.console_write(std::string_view("a\0b", 3));
    EXPECT_EQ(backend.console(), std::string("usage\na\0b", 9));
}

TEST(ScreenDump, TextThroughCodePageAndAttributesAsHex) {
    Screen s;
    s.at(0, 0) = Cell{0xC9, 0x1F};
    // 0x80 is the byte that differs between the pages, while 0xC9 is the same corner in both.
    s.at(0, 1) = Cell{0x80, 0x70};
    s.at(24, 79) = Cell{0x00, 0x8E};
    const std::string text437 = screen_text(s, CodePage::cp437);
    const std::string text862 = screen_text(s, CodePage::cp862);
    EXPECT_EQ(text437.substr(0, text437.find('\n')), "╔Ç" + std::string(78, ' '));
    EXPECT_EQ(text862.substr(0, text862.find('\n')), "╔א" + std::string(78, ' '));
    EXPECT_EQ(std::count(text437.begin(), text437.end(), '\n'), 25);
    EXPECT_EQ(text437.back(), '\n');

    const std::string attrs = screen_attributes(s);
    // Two hex digits for each of 80 cells and a newline make 161 characters a row.
    ASSERT_EQ(attrs.size(), 25u * 161u);
    EXPECT_EQ(attrs.substr(0, 6), "1F7007");
    EXPECT_EQ(attrs.substr(attrs.size() - 3), "8E\n");
}

TEST(VideoAdapter, SettingModeClearsAndHomes) {
    VideoAdapter adapter;
    Screen s;
    s.at(5, 5) = Cell{'x', 0x4F};
    s.cursor_row = 25;
    s.cursor_col = 80;
    adapter.set_video_mode(3, s);
    EXPECT_EQ(s, Screen{});
    EXPECT_EQ(adapter.video_mode(), 3);
}

TEST(VideoAdapter, UserFontLoadsItsGlyphsAndSwitchesToHebrew) {
    VideoAdapter adapter;
    EXPECT_EQ(adapter.code_page(), CodePage::cp437);
    FontTable table{};
    // Every scan line of a glyph holds the glyph's own code, so a misplaced copy shows up as a
    // wrong value.
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i / FONT_HEIGHT);

    adapter.load_user_font(table, 256, 0, 0, 15);  // wrong glyph height: refused
    EXPECT_FALSE(adapter.user_font_loaded());

    // 27 glyphs from 0x80 end at 0x9A. The table is indexed by code point: glyph 0x80 comes from
    // the table's entry 0x80, not from its start.
    adapter.load_user_font(table, 27, 0x80, 0, 14);
    EXPECT_TRUE(adapter.user_font_loaded());
    EXPECT_EQ(adapter.code_page(), CodePage::cp862);
    EXPECT_EQ(adapter.font()[0x80 * FONT_HEIGHT], 0x80);
    EXPECT_EQ(adapter.font()[0x9A * FONT_HEIGHT + 13], 0x9A);
    EXPECT_EQ(adapter.font()[0x9B * FONT_HEIGHT], 0) << "only the glyphs asked for";
    EXPECT_EQ(adapter.font()[0x7F * FONT_HEIGHT], 0);

    VideoAdapter past_end;
    past_end.load_user_font(table, 100, 250, 0, 14);  // cut at glyph 255
    EXPECT_EQ(past_end.font()[255 * FONT_HEIGHT], 255);

    // With false, the value passed in comes back unchanged.
    EXPECT_EQ(VideoAdapter(true).ega_information(0x10), 0x03);
    EXPECT_EQ(VideoAdapter(false).ega_information(0x10), 0x10);
}

}  // namespace
}  // namespace orv
