/*
 * Draws the 42-cell month grid as character cells, two day numbers to a cell plus an optional
 * festival label. draw_month_grid first erases the labels noted in the marks, then draws each cell
 * and lets mark_holidays add and record new labels. Logical cells are converted to screen cells by
 * language, and the position table is indexed by the screen cell.
 */
#include "monthview/month_grid.h"

#include <array>

#include "holidays/holiday_table.h"
#include "monthview/holiday_labels.h"
#include "monthview/screen_text.h"

namespace orv {

namespace {

// Cells repeat every 3 screen rows and every 11 columns from the first cell's
// numbers at (7, 3) and (8, 9).
constexpr std::array<CellPosition, 43> make_cell_positions() {
    // Entry 0 stays unused so that a cell number indexes the table directly; cell 2, for one, has
    // its numbers at columns 14 and 20.
    std::array<CellPosition, 43> table{};
    for (int i = 1; i <= GRID_CELLS; ++i) {
        const int r = (i - 1) / GRID_COLUMNS;
        const int c = (i - 1) % GRID_COLUMNS;
        table[static_cast<std::size_t>(i)] =
            CellPosition{static_cast<int16_t>(7 + 3 * r), static_cast<int16_t>(3 + 11 * c),
                         static_cast<int16_t>(8 + 3 * r), static_cast<int16_t>(9 + 11 * c)};
    }
    return table;
}

// The two characters of a day number: "dd" for 10 and more, " d" for 1..9,
// two blanks below 1 (the blank cells).
struct DayText {
    char first = ' ';
    char second = ' ';
};

constexpr DayText make_day_text(int16_t value) {
    if (value < 1) return {};
    if (value < 10) return {' ', static_cast<char>('0' + value)};
    // Only the last two digits survive: 31 gives "31", and 131 would too.
    return {static_cast<char>('0' + (value / 10) % 10), static_cast<char>('0' + value % 10)};
}

// The texts of the numbers a cell can hold, made once.
constexpr std::array<DayText, 32> DAY_TEXTS = [] {
    std::array<DayText, 32> table{};
    for (int16_t v = 0; v < 32; ++v) table[static_cast<std::size_t>(v)] = make_day_text(v);
    return table;
}();

constexpr DayText day_text(int16_t value) {
    // Numbers outside 0..31 are formatted on the spot, so they never index past the table.
    return value >= 0 && value < 32 ? DAY_TEXTS[static_cast<std::size_t>(value)]
                                    : make_day_text(value);
}

}  // namespace

constexpr std::array<CellPosition, 43> CELL_POSITIONS = make_cell_positions();

void draw_cell(Bios& bios, int16_t screen_cell, int16_t primary, int16_t secondary,
               AttributePair attrs) {
    if (screen_cell < 1 || screen_cell > GRID_CELLS) return;
    const CellPosition& pos = CELL_POSITIONS[static_cast<std::size_t>(screen_cell)];
    const DayText a = day_text(primary);
    const DayText b = day_text(secondary);
    put_char(bios, a.first, attrs.primary, pos.primary_row, pos.primary_col);
    put_char(bios, a.second, attrs.primary, pos.primary_row,
             static_cast<int16_t>(pos.primary_col + 1));
    put_char(bios, b.first, attrs.secondary, pos.secondary_row, pos.secondary_col);
    put_char(bios, b.second, attrs.secondary, pos.secondary_row,
             static_cast<int16_t>(pos.secondary_col + 1));
}

void draw_cell_mirrored(Bios& bios, int16_t cell, int16_t primary, int16_t secondary,
                        AttributePair attrs) {
    // draw_cell expects a screen cell, so the logical one is converted here for the Hebrew layout,
    // whatever language is in use.
    draw_cell(bios, screen_cell_of(cell, Language::hebrew), primary, secondary, attrs);
}

void clear_holiday_labels(Bios& bios, HolidayMarks& marks, uint16_t blank_attr) {
    for (int16_t& mark : marks) {
        // mark_holidays fills slots from the front, so the first zero ends the list.
        if (mark == 0) break;
        if (mark >= 1 && mark <= GRID_CELLS) {
            const CellPosition& pos = CELL_POSITIONS[static_cast<std::size_t>(mark)];
            // Seven blanks cover the longest label, six characters, and also the first character
            // of the secondary number.
            for (int16_t k = 0; k < 7; ++k) {
                put_char(bios, ' ', blank_attr, pos.secondary_row,
                         static_cast<int16_t>(pos.primary_col + k));
            }
        }
        // Freeing the slot lets the next grid's labels use it.
        mark = 0;
    }
}

void draw_month_grid(Bios& bios, HolidayMarks& marks, const MonthAttributes& attrs,
                     Language language, const MonthGrid& grid) {
    const AttributePair plain{attrs.primary_text, attrs.secondary_text};
    const AttributePair today{attrs.today_primary, attrs.today_secondary};
    // Must come before the cells are drawn: the blanks reach into the secondary number, which
    // draw_cell then writes again.
    clear_holiday_labels(bios, marks, attrs.secondary_text);
    for (int16_t j = 1; j <= GRID_CELLS; ++j) {
        const MonthCell& cell = grid.cell(j);
        draw_cell(bios, screen_cell_of(j, language), cell.primary, cell.secondary,
                  cell.today ? today : plain);
        if (cell.holiday != NO_HOLIDAY) {
            mark_holidays(bios, marks, attrs.holiday_label, language, j, cell.holiday);
        }
    }
}

}  // namespace orv
