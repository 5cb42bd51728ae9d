// The 6 x 7 grid of day cells, each with the day numbers of both calendars,
// painted cell by cell with the BIOS at absolute screen positions from the
// month's value (context/month_cells.h).
#pragma once

#include <array>
#include <cstdint>

#include "calendar/modes.h"
#include "context/month_cells.h"
#include "platform/bios.h"

namespace orv {

// Per screen cell index 1..42 (entry 0 unused): primary row and column,
// secondary row and column.
struct CellPosition {
    int16_t primary_row = 0;
    int16_t primary_col = 0;
    int16_t secondary_row = 0;
    int16_t secondary_col = 0;
};
extern const std::array<CellPosition, 43> CELL_POSITIONS;

// Screen cell indexes (1..42) that carry a holiday label; 0 is free, filled
// from the front and ended by the first 0.
inline constexpr std::size_t HOLIDAY_MARK_SLOTS = 20;
using HolidayMarks = std::array<int16_t, HOLIDAY_MARK_SLOTS>;

// Attributes of a cell's primary and secondary numbers.
struct AttributePair {
    uint16_t primary = 0;
    uint16_t secondary = 0;
};

// The display attributes the grid and the header paint with (low bytes).
struct MonthAttributes {
    uint16_t primary_text = 0;
    uint16_t secondary_text = 0;
    uint16_t today_primary = 0;
    uint16_t today_secondary = 0;
    uint16_t holiday_label = 0;
};

// Paints `grid`: erases the labels listed in `marks`, writes the 42 cells
// (today's in the today attributes) in the orientation of `language`, and
// writes and records each cell's festival label.
void draw_month_grid(Bios& bios, HolidayMarks& marks, const MonthAttributes& attrs,
                     Language language, const MonthGrid& grid);
// Writes the two 2-character day numbers of screen cell 1..42.
void draw_cell(Bios& bios, int16_t screen_cell, int16_t primary, int16_t secondary,
               AttributePair attrs);
// The same for logical cell 1..42 shown mirrored (Hebrew orientation).
void draw_cell_mirrored(Bios& bios, int16_t cell, int16_t primary, int16_t secondary,
                        AttributePair attrs);
// Erases the labels listed in `marks` (7 blanks in `blank_attr` on each
// label row) and empties the list.
void clear_holiday_labels(Bios& bios, HolidayMarks& marks, uint16_t blank_attr);

}  // namespace orv
