// The command table against the pieces that read keys: every command's key
// word, the menu item that names its key, and the Alt+digit a terminal sends
// for that key lead to the same command.
#include "shell/commands.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/keys.h"
#include "platform/terminal/terminal_keys.h"
#include "shell/menu.h"
#include "shell/program.h"

namespace orv {

std::ostream& operator<<(std::ostream& os, const CommandKeys& c) {
    return os << "command " << static_cast<int>(c.command) << " key " << std::hex << c.key
              << std::dec << " code " << menu_code(c);
}

namespace {

// The menu's interior on screen: the first item's row, and its columns.
constexpr int16_t MENU_FIRST_ROW = 11;
constexpr int16_t MENU_FIRST_COL = 21;

// The menu opened on a fresh screen with `keys`; the code it returns, or
// nothing when the keys ran out inside it (the screen then as it was).
struct MenuRun {
    explicit MenuRun(std::vector<uint16_t> keys)
        : backend({2024, 10, 3}, std::move(keys)), program(backend) {
        program.platform.windows.wn_begin();
        try {
            code = show_menu(program.platform.windows, program.platform.bios, 0x71, 0x07);
        } catch (const EndOfRun&) {
        }
    }
    HeadlessBackend backend;
    Program program;
    std::optional<uint16_t> code;

    std::string item_text(int16_t item) const {
        std::string text;
        for (int16_t col = MENU_FIRST_COL; col < MENU_FIRST_COL + MENU_WIDTH; ++col)
            text.push_back(static_cast<char>(
                backend.final_screen().at(static_cast<int16_t>(MENU_FIRST_ROW + item), col).ch));
        return text;
    }
};

// The key word a terminal's bytes decode to, whole.
uint16_t decoded(bool utf8, const std::vector<uint8_t>& bytes) {
    const KeyDecoder decoder(utf8, {});
    const DecodedKey k = decoder.decode(bytes, true);
    EXPECT_EQ(k.length, bytes.size());
    return k.word;
}

class CommandTable : public testing::TestWithParam<CommandKeys> {};

TEST_P(CommandTable, KeyWordMenuItemAndAltDigitLeadToTheSameCommand) {
    const CommandKeys& c = GetParam();
    EXPECT_EQ(command_of(c.key), c.command);

    if (const char digit = alt_digit(c); digit != 0) {
        const auto d = static_cast<uint8_t>(digit);
        // Esc before the digit, the 8-bit meta byte, and the UTF-8 form of a
        // terminal that sets the high bit for Alt (U+00B0 + digit).
        EXPECT_EQ(command_of(decoded(true, {0x1B, d})), c.command) << "Esc " << digit;
        EXPECT_EQ(command_of(decoded(false, {static_cast<uint8_t>(d | 0x80)})), c.command)
            << "meta " << digit;
        EXPECT_EQ(command_of(decoded(true, {0xC2, static_cast<uint8_t>(0xB0 + (d - '0'))})),
                  c.command)
            << "UTF-8 meta " << digit;
    }

    if (menu_code(c) == 0) return;
    // The item that names the command's key, found on the screen.
    const MenuRun shown({});
    const std::string label = std::string("(").append(key_name(c)).append(") ").append(c.menu_text);
    std::optional<int16_t> item;
    for (int16_t i = 0; i < 7; ++i) {
        if (shown.item_text(i).starts_with(label)) item = i;
    }
    ASSERT_TRUE(item.has_value()) << "no menu item reads " << label;

    // Chosen with Enter, that item gives the key's command; so does the key
    // pressed inside the menu.
    std::vector<uint16_t> keys(static_cast<std::size_t>(*item), KeyWord::DOWN);
    keys.push_back(KeyWord::ENTER);
    const MenuRun chosen(keys);
    ASSERT_TRUE(chosen.code.has_value());
    EXPECT_EQ(command_of(*chosen.code), c.command) << label;
    const MenuRun by_key({c.key});
    ASSERT_TRUE(by_key.code.has_value());
    EXPECT_EQ(*by_key.code, *chosen.code) << label;
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandTable, testing::ValuesIn(COMMANDS));

// Keys and codes that stand for no command: the unused function keys, the
// menu's own keys, a printable key, and the 0 the menu returns for Esc.
TEST(CommandTable, OtherKeysGiveNoCommand) {
    for (const uint16_t key :
         {KeyWord::F9, KeyWord::UP, KeyWord::DOWN, KeyWord::ENTER, KeyWord::ESC,
          key_word_for_char('2'), uint16_t{0}, uint16_t{1}, uint16_t{8}, uint16_t{9}, uint16_t{11}})
        EXPECT_EQ(command_of(key), Command::none) << std::hex << key;
    // F1 opens the menu and has no item of its own: pressed inside the menu
    // it does nothing, as Esc then shows.
    const MenuRun run({KeyWord::F1, KeyWord::ESC});
    ASSERT_TRUE(run.code.has_value());
    EXPECT_EQ(*run.code, 0);
}

}  // namespace
}  // namespace orv
