// The month shown as a value: the 42 day cells of a MonthGrid with both day
// numbers, today's cell, each cell's festival label and the Hebrew date of
// the first Saturday, computed from the year context. Drawing only paints it.
#pragma once

#include <array>
#include <cstdint>

#include "calendar/civil_calendar.h"
#include "calendar/hebrew_month.h"
#include "calendar/modes.h"

namespace orv {

struct YearContext;

inline constexpr int16_t GRID_CELLS = 42;
inline constexpr int16_t GRID_COLUMNS = 7;
// The logical cell of the first row's Saturday.
inline constexpr int16_t FIRST_SABBATH_CELL = 7;

// Screen cell 1..42 of logical cell 1..42: the cell itself in English
// orientation; in Hebrew orientation each row is mirrored so that Sunday is
// at the right (column c is shown in column 6 - c). Its own inverse.
constexpr int16_t screen_cell_of(int16_t cell, Language language) {
    if (language != Language::hebrew) return cell;
    const int r = (cell - 1) / GRID_COLUMNS;
    const int c = (cell - 1) % GRID_COLUMNS;
    return static_cast<int16_t>(GRID_COLUMNS * r + (GRID_COLUMNS - c));
}

struct MonthCell {
    int16_t primary = 0;    // day of the browsed calendar; 0 in a blank cell
    int16_t secondary = 0;  // day of the other calendar on the same date; 0 blank
    bool today = false;     // the cell holds today's civil date
    int16_t holiday = -1;   // HOLIDAY_TABLE index of the cell's label, or NO_HOLIDAY
    friend bool operator==(const MonthCell&, const MonthCell&) = default;
};

struct MonthGrid {
    // Logical cells 1..42 at entries 0..41.
    std::array<MonthCell, GRID_CELLS> cells{};
    // The Hebrew date of logical cell 7. Its year is the context's hebrew_year,
    // or the one after once the grid has passed that year's last month (the
    // month index then counts from 0 again).
    HebrewDate first_sabbath;

    const MonthCell& cell(int16_t logical) const {
        return cells[static_cast<std::size_t>(logical - 1)];
    }
    friend bool operator==(const MonthGrid&, const MonthGrid&) = default;
};

// The grid of the month a set-up or step draws, from the arguments it passes
// (start_cell 1..7 is the weekday of the primary 1st; month_a, day_b, month_c
// as the view defines them: civil view the civil month, the Hebrew day and
// month index on its 1st; Hebrew view the month index, the civil day and
// month of its 1st). Reads the context's civil_year, hebrew_year and slots 1
// and 2. today is the clock's civil date.
MonthGrid compute_month_grid(const YearContext& ctx, ViewMode view_mode, const CivilDate& today,
                             int16_t start_cell, int16_t month_a, int16_t day_b, int16_t month_c);

// The grid of the month the context is positioned on in `view_mode`, as the
// last set-up or step of that view drew it.
MonthGrid month_grid_of(const YearContext& ctx, ViewMode view_mode, const CivilDate& today);

}  // namespace orv
