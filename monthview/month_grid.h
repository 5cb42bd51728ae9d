// The 6 x 7 grid of day cells, each with the day numbers of both calendars,
// written cell by cell with the BIOS at absolute screen positions.
#pragma once

#include <array>
#include <cstdint>

namespace orv {

struct Program;

// Per screen cell index 1..42 (entry 0 unused): primary row and column,
// secondary row and column.
struct CellPosition {
    int16_t primary_row = 0;
    int16_t primary_col = 0;
    int16_t secondary_row = 0;
    int16_t secondary_col = 0;
};
extern const std::array<CellPosition, 43> CELL_POSITIONS;

// Attributes of a cell's primary and secondary numbers.
struct AttributePair {
    uint16_t primary = 0;
    uint16_t secondary = 0;
};

// Draws the grid of the shown month (arguments as the view defines them) and
// records the first Saturday's Hebrew date in the program.
void draw_month_grid(Program& p, int16_t start_cell, int16_t month_a, int16_t day_b,
                     int16_t month_c);
void draw_cell(Program& p, int16_t screen_cell, int16_t primary, int16_t secondary,
               AttributePair attrs);
void draw_cell_mirrored(Program& p, int16_t cell, int16_t primary, int16_t secondary,
                        AttributePair attrs);
// Erases the labels listed in the holiday marks and empties the list.
void clear_holiday_labels(Program& p);

}  // namespace orv
