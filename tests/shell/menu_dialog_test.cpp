// The menu and the year dialog, called directly with a key script.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "shell/menu.h"
#include "shell/notice.h"
#include "shell/year_dialog.h"
#include "shell_run.h"

namespace orv {
namespace {

// The menu as F1 opens it, in the program's dialog attributes.
uint16_t open_menu(Program& p) {
    // The attributes are read from p.attrs at the moment of the call, so a test that wants another
    // colour set must change them first, as the black-and-white case below does.
    return show_menu(p.platform.windows, p.platform.bios, static_cast<uint8_t>(p.attrs.dialog_text),
                     static_cast<uint8_t>(p.attrs.dialog_border));
}

// A program whose window layer is started, for calling one modal piece.
struct Direct {
    // The script becomes the backend's whole key supply. A modal piece that asks for a key beyond
    // its end does not return: EndOfRun is thrown through it.
    explicit Direct(std::vector<uint16_t> keys)
        : backend({2024, 10, 3}, std::move(keys)), program(backend) {
        program.platform.windows.wn_begin();
        // Copied after wn_begin, so whatever starting the window layer does to the screen counts
        // as part of the state a modal piece has to restore.
        before = program.platform.screen;
    }
    // Must stay declared before program: members are built in declaration order, and program's
    // constructor takes the backend.
    HeadlessBackend backend;
    Program program;
    Screen before;
};

// ASSERT_TRUE cannot be used in a function that returns a value, so a bad script is reported as a
// failure and yields an empty key list.
std::vector<uint16_t> keys_of(std::string_view script) {
    auto keys = parse_key_script(script);
    EXPECT_TRUE(keys.has_value()) << script;
    return keys.value_or(std::vector<uint16_t>{});
}

struct MenuCase {
    std::vector<uint16_t> keys;
    // What show_menu returns: 2 to 7 or 10, the number of the function key that picks the same
    // item, or 0 when the menu is left with Esc.
    uint16_t code;
    std::string what;
};
std::ostream& operator<<(std::ostream& os, const MenuCase& c) {
    return os << c.what;
}

class Menu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(Menu, ReturnsTheChosenCodeAndRestoresTheScreen) {
    const MenuCase& c = GetParam();
    Direct d(c.keys);
    EXPECT_EQ(open_menu(d.program), c.code);
    // Together with the normal return this pins the end exactly: one read too many would have
    // thrown EndOfRun, one too few would leave a key here.
    EXPECT_EQ(d.backend.keys_left(), 0u) << "the menu must end on the last key";
    EXPECT_EQ(d.program.platform.windows.open_count(), 0u);
    EXPECT_TRUE(d.program.platform.screen == d.before);
    // This holds for the row of ignored keys as well: the menu passes over them in silence, where
    // the year dialog beeps.
    EXPECT_EQ(d.backend.beeps(), 0);
}

// Six Downs lead from the first of the seven items to EXIT; the seventh wraps to the first, whose
// code is 2.
const std::vector<uint16_t> DOWN7 = keys_of("Down Down Down Down Down Down Down Enter");

// A key word has the character in its low byte and the scan code in its high byte. 0x8D masked
// with 0x7F is 13 and 0x9B is 27. The row of other keys ends in Down Enter and expects 3, so none
// of the keys before them moved the current item.
INSTANTIATE_TEST_SUITE_P(
    Table, Menu,
    ::testing::Values(MenuCase{keys_of("Enter"), 2, "Enter on the first item"},
                      MenuCase{keys_of("Down Enter"), 3, "Down Enter"},
                      MenuCase{keys_of("Right Right Enter"), 4, "Right acts as Down"},
                      MenuCase{keys_of("Up Enter"), 10, "Up on the first item wraps to EXIT"},
                      MenuCase{keys_of("Left Enter"), 10, "Left acts as Up"},
                      MenuCase{DOWN7, 2, "Down on EXIT wraps to the first item"},
                      MenuCase{keys_of("Down Down Up Enter"), 3, "Up after Down"},
                      MenuCase{keys_of("F5"), 5, "F5 on the first item"},
                      MenuCase{keys_of("Up F2"), 2, "F2 whatever is current"},
                      MenuCase{keys_of("F3"), 3, "F3"}, MenuCase{keys_of("F4"), 4, "F4"},
                      MenuCase{keys_of("F6"), 6, "F6"}, MenuCase{keys_of("F7"), 7, "F7"},
                      MenuCase{keys_of("F10"), 10, "F10"}, MenuCase{keys_of("Down Esc"), 0, "Esc"},
                      MenuCase{keys_of("F1 F8 F9 a 5 Backspace Down Enter"), 3,
                               "other keys do nothing"},
                      // Enter and Esc are known by the low seven bits alone.
                      MenuCase{{0x1C8D}, 2, "a character 0x8D is Enter"},
                      MenuCase{{0x009B}, 0, "a character 0x9B is Esc"},
                      MenuCase{{0x000D}, 2, "character 13 without a scan code is Enter"}));

// A plain TEST may share the name Menu with the fixture above, because the parameterised tests are
// registered under the suite name Table/Menu.
TEST(Menu, CurrentItemIsBrightAndTheOthersPlainInBothColourSets) {
    for (const bool bw : {false, true}) {
        // Down Down: the third item current; the key wait after them is the
        // end of the script, where the screen is kept.
        Direct d(keys_of("Down Down"));
        if (bw) apply_black_and_white(d.program.attrs);
        // The exception leaves show_menu from its key wait, with the window still open, so the
        // menu can be inspected as drawn.
        EXPECT_THROW(open_menu(d.program), EndOfRun);
        const Screen& s = d.backend.final_screen();
        // Bright is plain with the intensity bit 0x08 set: 0x71 becomes 0x79, and 0x07 becomes
        // 0x0F.
        const uint8_t plain = bw ? 0x07 : 0x71;
        const uint8_t bright = bw ? 0x0F : 0x79;
        // Item 0 is on row 11, so two Downs make row 13 the bright one. The full MENU_WIDTH is
        // checked, blanks after the text included.
        for (int16_t item = 0; item < 7; ++item) {
            for (int16_t col = 21; col < 21 + MENU_WIDTH; ++col) {
                ASSERT_EQ(s.at(static_cast<int16_t>(11 + item), col).attr,
                          item == 2 ? bright : plain)
                    << (bw ? "-b" : "colour") << " item " << item << " col " << col;
            }
        }
        // The title stands brighter than the border it is written on.
        EXPECT_EQ(s.at(10, 21).attr, 0x07);
        // The letter is checked as well, so that the attribute below is known to be the title's
        // and not that of a border cell.
        EXPECT_EQ(s.at(10, 37).ch, 'M');
        EXPECT_EQ(s.at(10, 37).attr, 0x0F);
    }
}

struct YearCase {
    YearKind kind;
    std::vector<uint16_t> keys;
    int16_t result;
    int16_t field;  // FIELD_BEFORE when untouched
    // One beep for each key the entry cannot use, including Enter before the fourth digit, and one
    // for a complete year out of range. Backspace on an empty entry and Esc are silent.
    int beeps;
    // Keys left for the caller: in "1 9 Esc 8 9" Esc ends the dialog, so the 8 and the 9 remain.
    std::size_t keys_left;
};
// Lies outside both accepted ranges, so no accepted entry can be mistaken for an untouched field.
constexpr int16_t FIELD_BEFORE = 4321;
std::ostream& operator<<(std::ostream& os, const YearCase& c) {
    os << (c.kind == YearKind::civil ? "civil" : "Hebrew") << " keys";
    // The base is set back to decimal after each key because std::hex stays in force on the
    // stream.
    for (const uint16_t k : c.keys) os << ' ' << std::hex << k << std::dec;
    return os;
}

class YearDialog : public ::testing::TestWithParam<YearCase> {};

TEST_P(YearDialog, AcceptsOnlyYearsInRange) {
    const YearCase& c = GetParam();
    Direct d(c.keys);
    int16_t field = FIELD_BEFORE;
    EXPECT_EQ(enter_year(d.program.platform.windows, d.program.platform.bios,
                         d.program.platform.backend, d.program.attrs, field, c.kind),
              c.result);
    EXPECT_EQ(field, c.field);
    EXPECT_EQ(d.backend.beeps(), c.beeps);
    EXPECT_EQ(d.backend.keys_left(), c.keys_left);
    EXPECT_EQ(d.program.platform.windows.open_count(), 0u);
    // Checked for accepted, refused and abandoned entries alike, since the dialog shows the cursor
    // while it reads digits.
    EXPECT_TRUE(d.program.platform.screen.cursor_parked());
}

constexpr YearKind CIVIL = YearKind::civil;
constexpr YearKind HEBREW = YearKind::hebrew;

// Both ends of each range are tried with the year just outside: 1827 to 2205 civil, 5587 to 5965
// Hebrew, which is the civil range plus 3760. A year out of range ends the dialog with result 0;
// it does not ask again.
INSTANTIATE_TEST_SUITE_P(
    Table, YearDialog,
    ::testing::Values(
        // The fourth digit ends the entry; the Enter after it is not read.
        YearCase{CIVIL, keys_of("1 9 8 9 Enter"), 1, 1989, 0, 1},
        YearCase{CIVIL, keys_of("1 9 8 Enter 9"), 1, 1989, 1, 0},
        YearCase{CIVIL, keys_of("1 8 2 6"), 0, FIELD_BEFORE, 1, 0},
        YearCase{CIVIL, keys_of("2 2 0 6"), 0, FIELD_BEFORE, 1, 0},
        YearCase{CIVIL, keys_of("0 0 0 0"), 0, FIELD_BEFORE, 1, 0},
        YearCase{CIVIL, keys_of("1 8 2 7"), 1, 1827, 0, 0},
        YearCase{CIVIL, keys_of("2 2 0 5"), 1, 2205, 0, 0},
        YearCase{HEBREW, keys_of("5 5 8 6"), 0, FIELD_BEFORE, 1, 0},
        YearCase{HEBREW, keys_of("5 9 6 6"), 0, FIELD_BEFORE, 1, 0},
        YearCase{HEBREW, keys_of("5 5 8 7"), 1, 5587, 0, 0},
        YearCase{HEBREW, keys_of("5 9 6 5"), 1, 5965, 0, 0},
        // A civil year is not a Hebrew one and the other way round.
        YearCase{HEBREW, keys_of("1 9 8 9"), 0, FIELD_BEFORE, 1, 0},
        YearCase{CIVIL, keys_of("5 7 8 5"), 0, FIELD_BEFORE, 1, 0},
        YearCase{CIVIL, keys_of("Backspace Backspace 1 9 8 9"), 1, 1989, 0, 0},
        YearCase{CIVIL, keys_of("1 7 Backspace Backspace 2 0 2 4"), 1, 2024, 0, 0},
        YearCase{CIVIL, keys_of("a 1 Left 9 F3 8 Up 9"), 1, 1989, 4, 0},
        YearCase{CIVIL, keys_of("Enter Enter 2 0 0 0"), 1, 2000, 2, 0},
        YearCase{CIVIL, keys_of("1 9 Esc 8 9"), 0, FIELD_BEFORE, 0, 2},
        YearCase{CIVIL, keys_of("Esc"), 0, FIELD_BEFORE, 0, 0},
        // The character's top bit is discarded: 0xB5 is a 5, 0x8D Enter.
        YearCase{CIVIL, {0x0231, 0x0339, 0x0938, 0x06B5}, 1, 1985, 0, 0},
        YearCase{CIVIL, {0x0231, 0x0339, 0x0938, 0x1C8D, 0x0A39}, 1, 1989, 1, 0},
        YearCase{HEBREW, {0x00B5, 0x00B7, 0x00B8, 0x00B5}, 1, 5785, 0, 0}));

TEST(YearDialog, BackspaceBlanksTheLastDigitAndTheCursorFollowsTheEntry) {
    // Prompt "Enter a civil year: " at interior (1, 1) of the window whose
    // corner is (15, 20): the digits start at screen row 17, column 42.
    Direct d(keys_of("1 9 Backspace"));
    int16_t field = FIELD_BEFORE;
    EXPECT_THROW(enter_year(d.program.platform.windows, d.program.platform.bios,
                            d.program.platform.backend, d.program.attrs, field, CIVIL),
                 EndOfRun);
    const Screen& s = d.backend.final_screen();
    // The border and the interior offset put the prompt at column 20 + 1 + 1 = 22, and its 20
    // characters put the first digit at 42.
    EXPECT_EQ(s.at(17, 42).ch, '1');
    EXPECT_EQ(s.at(17, 43).ch, ' ');
    EXPECT_EQ(s.cursor_row, 17);
    EXPECT_EQ(s.cursor_col, 43);
    // The prompt stands in prompt_text, the digits in the window's text.
    EXPECT_EQ(s.at(17, 22).ch, 'E');
    EXPECT_EQ(d.backend.beeps(), 0);
    // The digits typed so far stay inside the dialog; the caller's field changes only when a year
    // is accepted.
    EXPECT_EQ(field, FIELD_BEFORE);
}

TEST(YearDialog, PromptUsesThePromptAttribute) {
    // With no keys at all the run ends at the first key wait, when the prompt has been drawn and
    // no digit typed.
    Direct d({});
    d.program.attrs.prompt_text = 0x4E;  // stands apart from dialog_text
    int16_t field = FIELD_BEFORE;
    EXPECT_THROW(enter_year(d.program.platform.windows, d.program.platform.bios,
                            d.program.platform.backend, d.program.attrs, field, HEBREW),
                 EndOfRun);
    const Screen& s = d.backend.final_screen();
    const std::string prompt = "Enter a Hebrew year: ";
    for (std::size_t i = 0; i < prompt.size(); ++i) {
        EXPECT_EQ(s.at(17, static_cast<int16_t>(22 + i)).ch, static_cast<uint8_t>(prompt[i]));
        EXPECT_EQ(s.at(17, static_cast<int16_t>(22 + i)).attr, 0x4E);
    }
    // This prompt has 21 characters, one more than the civil one, so the entry starts at column
    // 43.
    EXPECT_EQ(s.cursor_col, 22 + static_cast<int16_t>(prompt.size()));
}

TEST(Notice, ClosesOnAnyKeyAndRestoresTheScreen) {
    Direct d(keys_of("x"));
    show_not_implemented(d.program.platform.windows, d.program.platform.bios, 0x71, 0x07);
    // The key that closes the notice is used up and does not reach whatever reads keys next.
    EXPECT_EQ(d.backend.keys_left(), 0u);
    EXPECT_EQ(d.program.platform.windows.open_count(), 0u);
    EXPECT_TRUE(d.program.platform.screen == d.before);
}

}  // namespace
}  // namespace orv
