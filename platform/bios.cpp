#include "platform/bios.h"

#include <algorithm>

namespace orv {

namespace {

bool on_screen(int16_t row, int16_t col) {
    return row >= 0 && row < SCREEN_ROWS && col >= 0 && col < SCREEN_COLS;
}

// The bell of teletype output (character 7).
constexpr int16_t BELL_DURATION = 150;
constexpr int16_t BELL_FREQUENCY = 1200;

// Moves rows 1..24 up by one and blanks the bottom row in `attr`, as teletype
// output does when it runs off the last row.
void scroll_up(Screen& screen, uint8_t attr) {
    std::copy(screen.cells.begin() + SCREEN_COLS, screen.cells.end(), screen.cells.begin());
    std::fill(screen.cells.end() - SCREEN_COLS, screen.cells.end(), Cell{' ', attr});
}

}  // namespace

// A cursor off the screen (row 25 or column 80) writes nothing.
void Bios::write_cells(int16_t page, uint8_t ch, uint8_t attr, int16_t count) {
    if (page != 0 || count <= 0 || !on_screen(screen_.cursor_row, screen_.cursor_col)) return;
    const auto start =
        static_cast<std::size_t>(screen_.cursor_row * SCREEN_COLS + screen_.cursor_col);
    const std::size_t end = std::min(screen_.cells.size(), start + static_cast<std::size_t>(count));
    std::fill(screen_.cells.begin() + static_cast<std::ptrdiff_t>(start),
              screen_.cells.begin() + static_cast<std::ptrdiff_t>(end), Cell{ch, attr});
}

// A printable character with the cursor off the screen writes nothing and
// leaves the cursor; the controls still move it.
void Bios::put_tty(uint8_t ch) {
    int16_t& row = screen_.cursor_row;
    int16_t& col = screen_.cursor_col;
    switch (ch) {
        case 7:
            backend_.tone(BELL_DURATION, BELL_FREQUENCY);
            return;
        case 8:
            if (col > 0) --col;
            return;
        case 13:
            col = 0;
            return;
        case 10:
            if (row < SCREEN_ROWS - 1) {
                ++row;
            } else if (row == SCREEN_ROWS - 1) {
                const auto attr_col = std::clamp<int16_t>(col, 0, SCREEN_COLS - 1);
                scroll_up(screen_, screen_.at(row, attr_col).attr);
            }
            return;
        default:
            break;
    }
    if (!on_screen(row, col)) return;
    Cell& cell = screen_.at(row, col);
    cell.ch = ch;
    if (++col < SCREEN_COLS) return;
    col = 0;
    if (row < SCREEN_ROWS - 1) {
        ++row;
    } else {
        scroll_up(screen_, cell.attr);
    }
}

void Bios::park_cursor() {
    set_cursor(0, SCREEN_ROWS, SCREEN_COLS);
}

// Page 0's cursor; other pages, which do not exist, answer (0, 0).
CursorPosition Bios::get_cursor(int16_t page) const {
    if (page != 0) return CursorPosition{};
    return CursorPosition{screen_.cursor_row, screen_.cursor_col};
}

uint16_t Bios::read_key() {
    return backend_.read_key(screen_, adapter_);
}

}  // namespace orv
