// The PC BIOS video and keyboard services, acting on the emulated screen.
#pragma once

#include <cstdint>

#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/video_adapter.h"

namespace orv {

struct CursorPosition {
    int16_t row = 0;
    int16_t col = 0;
};

class Bios {
public:
    Bios(Screen& screen, VideoAdapter& adapter, Backend& backend)
        : screen_(screen), adapter_(adapter), backend_(backend) {}

    // Moves the cursor to (row, col) and writes one character (low byte of
    // char_attr) with its attribute (high byte); the cursor stays on the cell.
    // Writes nothing outside the screen. Only page 0 exists.
    // (Inline: the month grid writes a few hundred cells a key this way.)
    void put_cell(int16_t page, uint16_t char_attr, int16_t row, int16_t col) {
        if (page != 0) return;
        if (static_cast<uint16_t>(row) >= SCREEN_ROWS || static_cast<uint16_t>(col) >= SCREEN_COLS)
            return set_cursor(page, row, col);
        screen_.cursor_row = row;
        screen_.cursor_col = col;
        screen_.at(row, col) =
            Cell{static_cast<uint8_t>(char_attr & 0xFF), static_cast<uint8_t>(char_attr >> 8)};
    }
    // Writes `count` copies of ch in attr from the cursor on, without moving
    // the cursor; the run wraps to the next row and stops at the screen's end.
    void write_cells(int16_t page, uint8_t ch, uint8_t attr, int16_t count);
    // Teletype output at the cursor, keeping the cell's attribute; the cursor
    // moves right (wrapping to the next row; at the bottom the screen scrolls).
    // 7 rings the bell, 8 moves back, 13 to column 0, 10 down a row.
    void put_tty(uint8_t ch);
    // Cursor of page 0 to (row, col), row limited to 0..25 and col to 0..80.
    void set_cursor(int16_t page, int16_t row, int16_t col) {
        if (page != 0) return;
        screen_.cursor_row = row < 0 ? int16_t{0} : row > SCREEN_ROWS ? SCREEN_ROWS : row;
        screen_.cursor_col = col < 0 ? int16_t{0} : col > SCREEN_COLS ? SCREEN_COLS : col;
    }
    // Cursor to row 25, column 80: off-screen, hidden.
    void park_cursor();
    CursorPosition get_cursor(int16_t page) const;
    // Keyboard service: presents the screen and waits for a key word.
    uint16_t read_key();

    Screen& screen() { return screen_; }
    VideoAdapter& adapter() { return adapter_; }
    Backend& backend() { return backend_; }

private:
    Screen& screen_;
    VideoAdapter& adapter_;
    Backend& backend_;
};

}  // namespace orv
