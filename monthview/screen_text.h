// One character written at an absolute screen position, as the grid and the
// header write everything: BIOS put_cell on page 0.
#pragma once

#include <cstdint>

#include "platform/bios.h"

namespace orv {

// Writes `ch` in the low byte of `attr` at (row, col) of page 0.
inline void put_char(Bios& bios, char ch, uint16_t attr, int16_t row, int16_t col) {
    const auto code = static_cast<uint16_t>(static_cast<unsigned char>(ch));
    bios.put_cell(0, static_cast<uint16_t>(code | (attr & 0xFF) << 8), row, col);
}

}  // namespace orv
