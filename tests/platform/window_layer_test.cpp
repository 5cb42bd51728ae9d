/*
 * Opens, writes and closes text windows on a screen held in memory, then checks the cells,
 * attributes and cursor left there. The window calls act on the screen of the Platform that owns
 * the layer, so a test copies that screen at a chosen moment and compares it with a later one. The
 * fixture starts from a patterned screen, which makes a badly restored cell visible. Backends
 * matter only for starting and ending a session and for counting or keeping the presented stages
 * of an exploding window. The closing test plays one shared session twice, with direct_video on
 * and off, and expects equal screens.
 */
#include "platform/window_layer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/platform.h"

namespace orv {
namespace {

// Keeps every presented screen, to watch the exploding opening stage by stage.
class RecordingBackend final : public Backend {
public:
    // The reason is written only on failure, so wn_begin() has a text to hand on through why()
    // exactly when it returns 0.
    bool begin(std::string& why) override {
        if (fail) why = "no display here";
        return !fail;
    }
    void end() override { ++ends; }
    void present(const Screen& screen, const VideoAdapter&) override {
        // Stores a copy, since the same screen goes on changing as the next stage is drawn.
        presented.push_back(screen);
    }
    // There are no scripted keys here, so a read ends the run with an exception instead of
    // waiting.
    uint16_t read_key(const Screen&, const VideoAdapter&) override { throw EndOfRun{1}; }
    void tone(int16_t, int16_t) override {}
    LocalDate local_date() override { return LocalDate{2024, 10, 3}; }
    void console_write(std::string_view) override {}

    bool fail = false;
    int ends = 0;
    std::vector<Screen> presented;
};

// A screen whose every cell differs, so that a restore that misses or shifts
// a cell shows.
Screen patterned_screen() {
    Screen s;
    for (std::size_t i = 0; i < s.cells.size(); ++i) {
        // 26 and 251 share no factor, so a pair of character and attribute comes back only after
        // 26 * 251 = 6526 cells, more than an 80 by 25 screen holds. Cell 80, for instance, is 'C'
        // with attribute 80, while cell 0 is 'A' with 0.
        s.cells[i] = Cell{static_cast<uint8_t>('A' + i % 26), static_cast<uint8_t>(i % 251)};
    }
    // An unusual position, so that a cursor moved or restored wrongly is noticed; several tests
    // expect 7 and 33 again.
    s.cursor_row = 7;
    s.cursor_col = 33;
    return s;
}

// Reads count cells along one row, which must all lie on the screen. Bytes are cast to char so
// that border codes such as 0xC9 compare equal to "\xC9" in a literal.
std::string row_text(const Screen& s, int16_t row, int16_t col, int16_t count) {
    std::string out;
    for (int16_t c = col; c < col + count; ++c) out.push_back(static_cast<char>(s.at(row, c).ch));
    return out;
}

class WindowLayerTest : public ::testing::Test {
protected:
    // The members are built before this body runs, and in the order declared: the backend first,
    // as the Platform takes it, then the Platform, whose layer wl refers to.
    WindowLayerTest() { p.screen = patterned_screen(); }
    RecordingBackend backend;
    Platform p{backend};
    WindowLayer& wl = p.windows;
};

TEST_F(WindowLayerTest, BoxHasDoubleBorderInBorderAttributeAroundBlankInterior) {
    const Screen before = p.screen;
    // Width and height count the interior only. The border adds one cell on each side, so 5 by 2
    // at row 3, column 10 becomes a box of 7 by 4.
    Window* w = wl.wn_create(0, 3, 10, 5, 2, 0x71, 0x1F);
    ASSERT_NE(w, nullptr);
    // Box rows 3..6, columns 10..16.
    const std::vector<std::string> expected = {
        "\xC9\xCD\xCD\xCD\xCD\xCD\xBB",
        "\xBA     \xBA",
        "\xBA     \xBA",
        "\xC8\xCD\xCD\xCD\xCD\xCD\xBC",
    };
    for (int16_t r = 0; r < 4; ++r) {
        EXPECT_EQ(row_text(p.screen, static_cast<int16_t>(3 + r), 10, 7), expected[r])
            << "row " << r;
        for (int16_t c = 0; c < 7; ++c) {
            const bool border = r == 0 || r == 3 || c == 0 || c == 6;
            EXPECT_EQ(p.screen.at(static_cast<int16_t>(3 + r), static_cast<int16_t>(10 + c)).attr,
                      border ? 0x1F : 0x71)
                << "row " << r << " col " << c;
        }
    }
    // Nothing outside the box, and the hardware cursor is not moved.
    for (int16_t r = 0; r < SCREEN_ROWS; ++r) {
        for (int16_t c = 0; c < SCREEN_COLS; ++c) {
            if (r >= 3 && r <= 6 && c >= 10 && c <= 16) continue;
            ASSERT_EQ(p.screen.at(r, c), before.at(r, c)) << r << "," << c;
        }
    }
    EXPECT_EQ(p.screen.cursor_row, 7);
    EXPECT_EQ(p.screen.cursor_col, 33);
    EXPECT_EQ(wl.top(), w);
}

TEST_F(WindowLayerTest, NegativeSizeOpensNothing) {
    // A refused size gives a null pointer and must not leave an entry among the open windows;
    // width and height are tried separately.
    EXPECT_EQ(wl.wn_create(0, 3, 3, -1, 2, 0x07, 0x07), nullptr);
    EXPECT_EQ(wl.wn_create(0, 3, 3, 2, -1, 0x07, 0x07), nullptr);
    EXPECT_EQ(wl.open_count(), 0u);
}

TEST_F(WindowLayerTest, BoxReachingPastTheScreenIsCutAndRestored) {
    const Screen before = p.screen;
    Window* w = wl.wn_create(0, 20, 70, 20, 10, 0x07, 0x07);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(p.screen.at(20, 70).ch, 0xC9);
    // The full box would reach column 91 and row 31. The last visible cell of the top row is
    // therefore a plain edge, not a corner, and row 24 still shows the left side rather than the
    // bottom.
    EXPECT_EQ(p.screen.at(20, 79).ch, 0xCD);
    EXPECT_EQ(p.screen.at(24, 70).ch, 0xBA);
    wl.wn_close(w);
    EXPECT_EQ(p.screen, before);
}

// A window whose left part is off the screen: its text begins at the
// screen's left edge, and nothing lands on the row above or at its far end.
TEST_F(WindowLayerTest, TextOfAWindowPastTheLeftEdgeStartsAtColumnZero) {
    Window* w = wl.wn_create(0, 3, -4, 10, 2, 0x07, 0x07);
    ASSERT_NE(w, nullptr);
    // Taken after the opening, so the visible part of the border is in it and only the seven
    // letters may differ.
    Screen expected = p.screen;
    const std::string shown = "defghij";  // "abc" are in columns -3..-1
    for (std::size_t i = 0; i < shown.size(); ++i)
        expected.at(4, static_cast<int16_t>(i)) = Cell{static_cast<uint8_t>(shown[i]), 0x07};
    wl.wn_puts(w, 0, 0, "abcdefghijkl");
    EXPECT_EQ(row_text(p.screen, 4, 0, 7), shown);
    EXPECT_EQ(p.screen, expected);
    // The window's own column counts the hidden letters too and stops at the interior width: "k"
    // and "l" are cut, leaving 10, not 7 or 12.
    EXPECT_EQ(w->cur_col, 10);
}

struct TitleCase {
    int16_t width;
    const char* title;
    int16_t first_col;  // -1: nothing written
};
// Lets the test framework name the failing case by its width and title.
std::ostream& operator<<(std::ostream& out, const TitleCase& c) {
    return out << "width " << c.width << " title \"" << c.title << "\"";
}

class TitleTest : public ::testing::TestWithParam<TitleCase> {};

// First column = box's left column + (width + 2) / 2 - length / 2.
TEST_P(TitleTest, CentresOnTopBorderInBorderAttribute) {
    const TitleCase& c = GetParam();
    HeadlessBackend backend({2024, 10, 3}, {});
    Platform p(backend);
    Window* w = p.windows.wn_create(0, 2, 10, c.width, 3, 0x71, 0x1F);
    // Copied once the box is drawn, so it holds the border cells that the title must leave alone.
    const Screen before = p.screen;
    w->border_attr = 0x17;  // the title takes the attribute as it stands
    p.windows.wn_title(w, c.title);
    const auto length = static_cast<int16_t>(std::strlen(c.title));
    if (c.first_col < 0) {
        EXPECT_EQ(p.screen, before);
        return;
    }
    EXPECT_EQ(row_text(p.screen, 2, c.first_col, length), c.title);
    EXPECT_EQ(p.screen.at(2, c.first_col).attr, 0x17);
    EXPECT_EQ(p.screen.at(2, static_cast<int16_t>(c.first_col + length - 1)).attr, 0x17);
    // The cells beside the title keep the border.
    if (c.first_col > 10) {
        // A title starting at column 10 covers the corner itself, and the cell to its left is
        // outside the box, so only later starts are checked.
        const auto left = static_cast<int16_t>(c.first_col - 1);
        EXPECT_EQ(p.screen.at(2, left), before.at(2, left));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Titles, TitleTest,
    ::testing::Values(TitleCase{37, "Menu", 27},  // the menu's box: 10 + 39 / 2 - 2
                      TitleCase{78, "Orvanel (press F1 for menu)", 37},  // 10 + 40 - 13
                      TitleCase{5, "abc", 12},                           // odd length
                      TitleCase{4, "abcdef", 10},                        // exactly width + 2
                      TitleCase{4, "abcdefg", -1}));                     // longer: nothing

TEST_F(WindowLayerTest, PutsWritesInsideCutsAtRightEdgeAndLeavesCursorAfterText) {
    // The interior is rows 6..8 and columns 6..11. Window row 1, column 2 is thus screen row 7,
    // column 8, which leaves room for four letters before the border at column 12.
    Window* w = wl.wn_create(0, 5, 5, 6, 3, 0x71, 0x1F);
    wl.wn_puts(w, 1, 2, "abcdefgh");
    EXPECT_EQ(row_text(p.screen, 7, 6, 6), "  abcd");
    EXPECT_EQ(p.screen.at(7, 12).ch, 0xBA) << "the right border stays";
    EXPECT_EQ(p.screen.at(7, 8).attr, 0x71);
    EXPECT_EQ(w->cur_row, 1);
    // After a cut text the cursor rests at the width, one past the last interior column, 5.
    EXPECT_EQ(w->cur_col, 6);

    wl.wn_putsa(w, 0, 1, "xy", 0x4E);
    EXPECT_EQ(row_text(p.screen, 6, 7, 2), "xy");
    EXPECT_EQ(p.screen.at(6, 7).attr, 0x4E);
    EXPECT_EQ(w->cur_col, 3);

    // Characters left of the interior are skipped, not drawn on the border.
    wl.wn_puts(w, 2, -2, "pqrs");
    // Column -2 puts "p" at screen column 4 and "q" on the border at 5; both are dropped, and "r"
    // lands on the first interior column.
    EXPECT_EQ(p.screen.at(8, 5).ch, 0xBA);
    EXPECT_EQ(row_text(p.screen, 8, 6, 2), "rs");
}

TEST_F(WindowLayerTest, RowOutsideInteriorWritesNothing) {
    Window* w = wl.wn_create(0, 5, 5, 6, 3, 0x71, 0x1F);
    wl.wn_locate(w, 1, 1);
    const Screen before = p.screen;
    // The valid rows are 0..2. Row -1 would hit the top border, 3 the bottom one, and 30 lies
    // below the screen.
    for (int16_t row : {int16_t{-1}, int16_t{3}, int16_t{30}}) {
        wl.wn_puts(w, row, 0, "zzz");
        EXPECT_EQ(p.screen, before) << "row " << row;
    }
    // A write that is refused leaves the window cursor where wn_locate() put it.
    EXPECT_EQ(w->cur_row, 1);
    EXPECT_EQ(w->cur_col, 1);
}

TEST_F(WindowLayerTest, NestedWindowsRestoreWhatEachCoveredAndTheCursor) {
    const Screen original = p.screen;
    Window* a = wl.wn_create(0, 2, 2, 30, 10, 0x17, 0x1F);
    // This text starts at screen row 6, column 6, so the second window hides it with its left
    // border and with "over"; closing that window has to bring it back.
    wl.wn_puts(a, 3, 3, "under");
    p.bios.set_cursor(0, 12, 40);
    const Screen with_a = p.screen;
    Window* b = wl.wn_create(0, 5, 6, 40, 8, 0x71, 0x07);
    wl.wn_title(b, "Top");
    wl.wn_puts(b, 0, 0, "over");
    // Moved while b is open, so the comparison after closing fails unless the cursor returns to
    // 12, 40, its place when b was opened.
    p.bios.set_cursor(0, 1, 1);
    ASSERT_EQ(wl.open_count(), 2u);

    wl.wn_close(b);
    EXPECT_EQ(p.screen, with_a);  // cells and the cursor at b's opening
    EXPECT_EQ(wl.top(), a);
    wl.wn_close(a);
    EXPECT_EQ(p.screen, original);
    EXPECT_EQ(wl.open_count(), 0u);
}

TEST_F(WindowLayerTest, ClosingAnOlderWindowClosesTheNewerOnesFirst) {
    const Screen original = p.screen;
    Window* a = wl.wn_create(0, 2, 2, 30, 10, 0x17, 0x1F);
    // The pointer is dropped on purpose: the layer itself must know which windows lie above a.
    wl.wn_create(0, 5, 6, 40, 8, 0x71, 0x07);
    wl.wn_close(a);
    EXPECT_EQ(p.screen, original);
    EXPECT_EQ(wl.open_count(), 0u);
    wl.wn_close(a);  // no longer open: nothing happens
    wl.wn_close(nullptr);
    EXPECT_EQ(p.screen, original);
}

TEST_F(WindowLayerTest, SyncPutsHardwareCursorAtWindowCursor) {
    Window* w = wl.wn_create(0, 15, 20, 40, 3, 0x71, 0x07);
    wl.wn_puts(w, 0, 0, "plain");
    EXPECT_EQ(p.screen.cursor_row, 7) << "without sync the cursor stays";
    EXPECT_EQ(p.screen.cursor_col, 33);

    wl.wn_sync(w, 1);
    // The interior starts at row 16, column 21. Writing 20 characters from window column 1 leaves
    // the hardware cursor at 21 + 1 + 20 = 42.
    wl.wn_putsa(w, 1, 1, "Enter a civil year: ", 0x71);
    EXPECT_EQ(p.screen.cursor_row, 17);
    EXPECT_EQ(p.screen.cursor_col, 21 + 1 + 20);
    wl.wn_locate(w, 2, 5);
    EXPECT_EQ(p.screen.cursor_row, 18);
    EXPECT_EQ(p.screen.cursor_col, 26);
    wl.wn_printf(w, "%d", 42);
    EXPECT_EQ(p.screen.cursor_col, 28);

    wl.wn_sync(w, 0);
    wl.wn_locate(w, 0, 0);
    // With sync off again, wn_locate() moves only the window's cursor; the hardware cursor keeps
    // the place after "42".
    EXPECT_EQ(p.screen.cursor_col, 28);
    wl.wn_close(w);
    // Closing returns the cursor to where it was before the opening, even though sync moved it in
    // between.
    EXPECT_EQ(p.screen.cursor_row, 7);
    EXPECT_EQ(p.screen.cursor_col, 33);
}

TEST_F(WindowLayerTest, PrintfFormatsAtWindowCursorAndCutsAtRightEdge) {
    Window* w = wl.wn_create(0, 0, 0, 12, 2, 0x07, 0x07);
    wl.wn_locate(w, 1, 2);
    wl.wn_printf(w, "%04d|%-3s|%c", 5787, "ab", 'z');
    // The formatted text is ten characters, so from column 2 it fills the 12 columns exactly and
    // nothing is cut.
    EXPECT_EQ(row_text(p.screen, 2, 1, 12), "  5787|ab |z");
    EXPECT_EQ(w->cur_col, 12);

    // Far longer than any interior: cut, and no overrun of the buffer.
    const std::string longer(1000, 'q');
    // Needed because the previous call left the cursor at the right edge, where no more text fits.
    wl.wn_locate(w, 0, 0);
    wl.wn_printf(w, "%s", longer.c_str());
    EXPECT_EQ(row_text(p.screen, 1, 1, 12), std::string(12, 'q'));
    EXPECT_EQ(p.screen.at(1, 13).ch, 0xBA);
}

TEST_F(WindowLayerTest, ExplodingOpeningGrowsFromCentreAndEndsAsPlainOpening) {
    const Screen original = p.screen;
    HeadlessBackend plain_backend({2024, 10, 3}, {});
    Platform plain(plain_backend);
    plain.screen = original;
    // The same window without WN_EXPLODE, on a copy of the same screen, gives the picture that the
    // growing one must end with.
    plain.windows.wn_create(0, 10, 20, 37, 7, 0x71, 0x07);

    wl.wn_create(WN_EXPLODE, 10, 20, 37, 7, 0x71, 0x07);
    EXPECT_EQ(p.screen, plain.screen);
    EXPECT_EQ(plain_backend.presents(), 0);

    // Box rows 10..18, columns 20..58: centre row 14, column 39. Stage s
    // spans rows 14-s..14+s and columns 39-s..39+s, held to the box; the last
    // stage before the window itself is s = 18. Each stage covers the one
    // before, so outside it the screen is as it was.
    ASSERT_EQ(backend.presented.size(), 18u);
    for (std::size_t i = 0; i < backend.presented.size(); ++i) {
        const Screen& s = backend.presented[i];
        const int stage = static_cast<int>(i) + 1;
        // The rows reach the box after four stages and stay there while the columns go on growing.
        // The columns need no limit: stage 18 spans 21..57, still one inside the box on either
        // side.
        const int top = std::max(10, 14 - stage);
        const int bottom = std::min(18, 14 + stage);
        const int left = 39 - stage;
        const int right = 39 + stage;
        for (int r = 0; r < SCREEN_ROWS; ++r) {
            for (int c = 0; c < SCREEN_COLS; ++c) {
                const Cell& got = s.at(static_cast<int16_t>(r), static_cast<int16_t>(c));
                const bool inside = r >= top && r <= bottom && c >= left && c <= right;
                if (!inside) {
                    ASSERT_EQ(got, original.at(static_cast<int16_t>(r), static_cast<int16_t>(c)))
                        << "stage " << stage << " at " << r << "," << c;
                    continue;
                }
                // The order matters: sides overwrite the top and bottom edges, and corners
                // overwrite both, so each later test is the more specific one.
                uint8_t want = ' ';
                if (r == top || r == bottom) want = 0xCD;
                if (c == left || c == right) want = 0xBA;
                if (r == top && c == left) want = 0xC9;
                if (r == top && c == right) want = 0xBB;
                if (r == bottom && c == left) want = 0xC8;
                if (r == bottom && c == right) want = 0xBC;
                ASSERT_EQ(got.ch, want) << "stage " << stage << " at " << r << "," << c;
            }
        }
    }
}

TEST_F(WindowLayerTest, BeginSavesScreenAndEndRestoresIt) {
    const Screen original = p.screen;
    ASSERT_EQ(wl.wn_begin(), 1);
    EXPECT_TRUE(wl.begun());
    Window* main_window = wl.wn_create(0, 0, 0, 78, 23, 0x17, 0x17);
    wl.wn_puts(main_window, 0, 0, "main");
    // Both windows are left open, so wn_end() has to close them as well as restore the screen.
    wl.wn_create(WN_EXPLODE, 10, 20, 37, 7, 0x71, 0x07);
    p.bios.park_cursor();
    wl.wn_end();
    EXPECT_EQ(p.screen, original);
    EXPECT_EQ(wl.open_count(), 0u);
    EXPECT_FALSE(wl.begun());
    EXPECT_EQ(backend.ends, 1);
}

TEST_F(WindowLayerTest, BeginFailureReturnsZeroWithReason) {
    backend.fail = true;
    EXPECT_EQ(wl.wn_begin(), 0);
    EXPECT_EQ(wl.why(), "no display here");
    EXPECT_FALSE(wl.begun());
    // Ending a session that never began must not reach the backend's end().
    wl.wn_end();
    EXPECT_EQ(backend.ends, 0) << "nothing to give back";
}

// A representative run of window operations; the screen after each step.
std::vector<Screen> window_session(Platform& p) {
    std::vector<Screen> shots;
    WindowLayer& wl = p.windows;
    Window* main_window = wl.wn_create(0, 0, 0, 78, 23, 0x17, 0x1F);
    wl.wn_title(main_window, "Orvanel (press F1 for menu)");
    wl.wn_putsa(main_window, 3, 0, "           \xB3          \xB3", 0x17);
    p.bios.park_cursor();
    shots.push_back(p.screen);

    Window* menu = wl.wn_create(WN_EXPLODE, 10, 20, 37, 7, 0x71, 0x07);
    // Bit 0x08 is set just for the title and cleared again, so 0x07 becomes 0x0F and returns to
    // 0x07. The text attribute goes from 0x71 to 0x79 and back in the same way, which checks that
    // each write uses the value of that moment.
    menu->border_attr |= 0x08;
    wl.wn_title(menu, "Menu");
    menu->border_attr &= 0xF7;
    menu->text_attr |= 0x08;
    // 46 characters in a width of 37, so this one is cut at the right edge.
    wl.wn_puts(menu, 0, 0, "(F2) Find Hebrew Date from Civil Date and more");
    menu->text_attr &= 0xF7;
    wl.wn_puts(menu, 6, 0, "(F10) EXIT");
    // Row 7 is one past the last interior row, 6, so this writes nothing in either video mode.
    wl.wn_puts(menu, 7, 0, "outside");
    shots.push_back(p.screen);
    wl.wn_close(menu);
    shots.push_back(p.screen);

    Window* dialog = wl.wn_create(0, 15, 20, 40, 3, 0x71, 0x07);
    wl.wn_title(dialog, "Press ESC to exit this menu");
    wl.wn_sync(dialog, 1);
    wl.wn_putsa(dialog, 1, 1, "Enter a civil year: ", 0x71);
    wl.wn_printf(dialog, "%d", 1989);
    shots.push_back(p.screen);
    wl.wn_close(dialog);
    shots.push_back(p.screen);

    Window* cut = wl.wn_create(0, 22, 75, 10, 5, 0x4F, 0x4E);  // runs off the screen
    // The text begins at screen row 24, column 76, so only "0123" falls on the screen.
    wl.wn_puts(cut, 1, 0, "0123456789");
    shots.push_back(p.screen);
    wl.wn_close(cut);
    shots.push_back(p.screen);
    return shots;
}

// Written straight into video memory or through the BIOS: the screens,
// cursor included, match after every step.
TEST(DirectVideo, BiosPathGivesIdenticalScreens) {
    HeadlessBackend direct_backend({2024, 10, 3}, {});
    HeadlessBackend bios_backend({2024, 10, 3}, {});
    Platform direct(direct_backend);
    Platform bios(bios_backend);
    direct.windows.direct_video = 1;
    bios.windows.direct_video = 0;
    direct.screen = patterned_screen();
    bios.screen = patterned_screen();

    const std::vector<Screen> direct_shots = window_session(direct);
    const std::vector<Screen> bios_shots = window_session(bios);
    // Checked first because the loop uses one index for both lists.
    ASSERT_EQ(direct_shots.size(), bios_shots.size());
    for (std::size_t i = 0; i < direct_shots.size(); ++i) {
        // Comparing as text first gives a readable difference; the comparison of whole screens
        // below also covers attributes and cursor.
        EXPECT_EQ(screen_text(direct_shots[i], CodePage::cp437),
                  screen_text(bios_shots[i], CodePage::cp437))
            << "step " << i;
        EXPECT_EQ(direct_shots[i], bios_shots[i]) << "step " << i;
    }
    // The exploding menu presents its stages in both modes, and their number must not depend on
    // how the cells are written.
    EXPECT_EQ(direct_backend.presents(), bios_backend.presents());
}

}  // namespace
}  // namespace orv
