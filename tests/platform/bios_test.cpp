/*
 * Runs the emulated BIOS video and keyboard calls on a headless platform and checks what they
 * leave behind: characters, attributes and the cursor. A test places the cursor, writes through
 * put_cell, write_cells or put_tty, then reads back from the screen or get_cursor. Order matters,
 * since write_cells and put_tty start at the cursor left by the call before. Beeps, key reads and
 * presents are observed through the backend.
 */
#include "platform/bios.h"

#include <gtest/gtest.h>

#include "platform/headless_backend.h"
#include "platform/platform.h"

namespace orv {
namespace {

class BiosTest : public ::testing::Test {
protected:
    // Members are initialised in this order: the backend must exist before the platform built on
    // it, and the two references are bound to parts of that platform last. The empty list queues
    // no keys.
    HeadlessBackend backend{{2024, 10, 3}, {}};
    Platform p{backend};
    Bios& bios = p.bios;
    Screen& screen = p.screen;
};

struct CursorCase {
    int16_t row, col, want_row, want_col;
};
std::ostream& operator<<(std::ostream& out, const CursorCase& c) {
    return out << "set_cursor(" << c.row << ", " << c.col << ")";
}
class SetCursorTest : public ::testing::TestWithParam<CursorCase> {};

TEST_P(SetCursorTest, ClampsRowTo0To25AndColumnTo0To80) {
    HeadlessBackend backend({2024, 10, 3}, {});
    Platform p(backend);
    const CursorCase& c = GetParam();
    p.bios.set_cursor(0, c.row, c.col);
    const CursorPosition got = p.bios.get_cursor(0);
    EXPECT_EQ(got.row, c.want_row);
    EXPECT_EQ(got.col, c.want_col);
}

// Visible positions end at row 24 and column 79, so 25 and 80 are the first off-screen values and
// are kept, while 26, 81 comes back as 25, 80. The last case takes both ends of int16_t.
INSTANTIATE_TEST_SUITE_P(Positions, SetCursorTest,
                         ::testing::Values(CursorCase{4, 35, 4, 35}, CursorCase{25, 80, 25, 80},
                                           CursorCase{26, 81, 25, 80}, CursorCase{-1, -5, 0, 0},
                                           CursorCase{24, 79, 24, 79},
                                           CursorCase{32767, -32768, 25, 0}));

TEST_F(BiosTest, ParkedCursorIsOffScreen) {
    bios.park_cursor();
    EXPECT_EQ(bios.get_cursor(0).row, 25);
    EXPECT_EQ(bios.get_cursor(0).col, 80);
    EXPECT_TRUE(screen.cursor_parked());
}

TEST_F(BiosTest, PutCellWritesCharacterAndAttributeAndLeavesCursorOnTheCell) {
    bios.put_cell(0, 0x1E41, 4, 35);
    EXPECT_EQ(screen.at(4, 35), (Cell{'A', 0x1E}));
    EXPECT_EQ(bios.get_cursor(0).row, 4);
    EXPECT_EQ(bios.get_cursor(0).col, 35);

    // A copy, so later writes cannot change it. The second off-screen call replaces the cursor 25,
    // 80 of the first, hence 3, 80 is expected.
    const Screen before = screen;
    bios.put_cell(0, 0x1E42, 25, 80);  // off-screen: only the cursor moves
    bios.put_cell(0, 0x1E42, 3, 80);
    Screen expected = before;
    expected.cursor_row = 3;
    expected.cursor_col = 80;
    EXPECT_EQ(screen, expected);
}

TEST_F(BiosTest, WriteCellsRepeatsFromCursorWrapsAndStopsAtScreenEnd) {
    bios.set_cursor(0, 0, 78);
    // Four cells from 0, 78 cover columns 78 and 79, then columns 0 and 1 of row 1; the blank
    // neighbours pin down both ends.
    bios.write_cells(0, 0xB0, 0x78, 4);
    EXPECT_EQ(screen.at(0, 77), Cell{});
    EXPECT_EQ(screen.at(0, 78), (Cell{0xB0, 0x78}));
    EXPECT_EQ(screen.at(1, 1), (Cell{0xB0, 0x78}));
    EXPECT_EQ(screen.at(1, 2), Cell{});
    EXPECT_EQ(bios.get_cursor(0).row, 0) << "the cursor does not move";
    EXPECT_EQ(bios.get_cursor(0).col, 78);

    bios.set_cursor(0, 24, 79);
    bios.write_cells(0, 'x', 0x07, 500);  // the last cell only
    EXPECT_EQ(screen.at(24, 79).ch, 'x');
    EXPECT_EQ(screen.at(24, 78).ch, ' ');
    EXPECT_EQ(screen.at(0, 0).ch, ' ');

    const Screen before = screen;
    bios.park_cursor();
    bios.write_cells(0, 'y', 0x07, 80);
    bios.set_cursor(0, 5, 5);
    bios.write_cells(0, 'y', 0x07, 0);
    bios.write_cells(0, 'y', 0x07, -3);
    // The cells alone are compared, because the cursor has moved to 5, 5 since the snapshot.
    for (std::size_t i = 0; i < screen.cells.size(); ++i)
        EXPECT_EQ(screen.cells[i], before.cells[i]);
}

TEST_F(BiosTest, TeletypeKeepsTheCellAttributeAndAdvances) {
    bios.set_cursor(0, 4, 35);
    // put_tty takes no attribute, so the cells are painted first; the cursor stays at column 35
    // for the letters.
    bios.write_cells(0, ' ', 0x17, 10);
    bios.put_tty('S');
    bios.put_tty('u');
    EXPECT_EQ(screen.at(4, 35), (Cell{'S', 0x17}));
    EXPECT_EQ(screen.at(4, 36), (Cell{'u', 0x17}));
    EXPECT_EQ(bios.get_cursor(0).col, 37);
}

// The year dialog's Backspace: one left, a blank by teletype, one left again.
TEST_F(BiosTest, TeletypeBackspaceCarriageReturnAndLineFeed) {
    bios.set_cursor(0, 17, 42);
    bios.put_tty('1');
    bios.put_tty('9');
    const CursorPosition at = bios.get_cursor(0);
    // The saved column is 44: step to 43, let the blank erase the 9 and advance to 44, then step
    // back to 43.
    bios.set_cursor(0, at.row, static_cast<int16_t>(at.col - 1));
    bios.put_tty(' ');
    bios.set_cursor(0, at.row, static_cast<int16_t>(at.col - 1));
    EXPECT_EQ(screen.at(17, 42).ch, '1');
    EXPECT_EQ(screen.at(17, 43).ch, ' ');
    EXPECT_EQ(bios.get_cursor(0).col, 43);

    bios.put_tty(8);  // back one, nothing erased
    EXPECT_EQ(bios.get_cursor(0).col, 42);
    EXPECT_EQ(screen.at(17, 42).ch, '1');
    bios.put_tty(13);
    EXPECT_EQ(bios.get_cursor(0).col, 0);
    bios.put_tty(8);  // not past column 0
    EXPECT_EQ(bios.get_cursor(0).col, 0);
    bios.put_tty(10);
    EXPECT_EQ(bios.get_cursor(0).row, 18);
    EXPECT_EQ(bios.get_cursor(0).col, 0);

    bios.put_tty(7);
    EXPECT_EQ(backend.beeps(), 1);
    EXPECT_EQ(bios.get_cursor(0).row, 18);
    EXPECT_EQ(bios.get_cursor(0).col, 0);
}

TEST_F(BiosTest, TeletypeWrapsAtLastColumnAndScrollsAtBottom) {
    bios.set_cursor(0, 3, 79);
    bios.put_tty('w');
    EXPECT_EQ(screen.at(3, 79).ch, 'w');
    EXPECT_EQ(bios.get_cursor(0).row, 4);
    EXPECT_EQ(bios.get_cursor(0).col, 0);

    screen.at(0, 0).ch = 'T';
    screen.at(1, 0).ch = 'U';
    bios.set_cursor(0, 24, 0);
    // Gives the bottom row an attribute of its own, so the row scrolled in can be told from a
    // default blank.
    bios.write_cells(0, ' ', 0x4F, 80);
    bios.set_cursor(0, 24, 79);
    // The letter lands on 24, 79, and the wrap past the last row scrolls it up to 23, 79.
    bios.put_tty('z');
    EXPECT_EQ(screen.at(0, 0).ch, 'U') << "rows moved up by one";
    EXPECT_EQ(screen.at(23, 79), (Cell{'z', 0x4F}));
    EXPECT_EQ(screen.at(24, 0), (Cell{' ', 0x4F})) << "new row blank in the cell's attribute";
    EXPECT_EQ(bios.get_cursor(0).row, 24);
    EXPECT_EQ(bios.get_cursor(0).col, 0);

    bios.put_tty(10);  // line feed on the bottom row scrolls as well
    EXPECT_EQ(screen.at(22, 79).ch, 'z');
    EXPECT_EQ(bios.get_cursor(0).row, 24);
}

TEST_F(BiosTest, TeletypeWithParkedCursorWritesNothing) {
    const Screen before = screen;
    bios.park_cursor();
    bios.put_tty('q');
    // Column 80 is off-screen even on a visible row, and the cursor does not advance from it.
    bios.set_cursor(0, 2, 80);
    bios.put_tty('q');
    EXPECT_EQ(screen.cells, before.cells);
    EXPECT_EQ(bios.get_cursor(0).col, 80);
}

TEST_F(BiosTest, ReadKeyPresentsAndTakesTheBackendsKey) {
    // A separate backend, since the fixture's has no keys. Two reads make two presents; a third
    // read finds the list exhausted and throws.
    HeadlessBackend keyed({2024, 10, 3}, {0x3B00, 0x011B});
    Platform q(keyed);
    EXPECT_EQ(q.bios.read_key(), 0x3B00);
    EXPECT_EQ(q.bios.read_key(), 0x011B);
    EXPECT_EQ(keyed.presents(), 2);
    EXPECT_THROW(q.bios.read_key(), EndOfRun);
}

}  // namespace
}  // namespace orv
