// The emulated PC text screen: video page 0 as 25 rows of 80 cells, each a
// character byte and an attribute byte, and the hardware cursor.
#pragma once

#include <array>
#include <cstdint>

namespace orv {

inline constexpr int16_t SCREEN_ROWS = 25;
inline constexpr int16_t SCREEN_COLS = 80;

// PC text attribute: bits 0-2 foreground blue/green/red, bit 3 bright,
// bits 4-6 background, bit 7 blink.
struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct Screen {
    std::array<Cell, static_cast<std::size_t>(SCREEN_ROWS* SCREEN_COLS)> cells{};
    // Row 0..25 and column 0..80; row 25 / column 80 is the parked
    // (off-screen, hidden) position.
    int16_t cursor_row = 0;
    int16_t cursor_col = 0;

    // Precondition: 0 <= row < 25, 0 <= col < 80.
    Cell& at(int16_t row, int16_t col) {
        return cells[static_cast<std::size_t>(row * SCREEN_COLS + col)];
    }
    const Cell& at(int16_t row, int16_t col) const {
        return cells[static_cast<std::size_t>(row * SCREEN_COLS + col)];
    }
    bool cursor_parked() const { return cursor_row >= SCREEN_ROWS || cursor_col >= SCREEN_COLS; }
    friend bool operator==(const Screen&, const Screen&) = default;
};

}  // namespace orv
