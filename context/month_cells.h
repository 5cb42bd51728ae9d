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

// Where the month the context is positioned on begins, in the terms of its
// view: the primary calendar is the one browsed, the secondary the other.
struct MonthStart {
    int16_t start_cell = 0;       // 1..7: weekday of the primary 1st
    int16_t primary_month = 0;    // civil view: civil month 1..12; Hebrew view: month index
    int16_t secondary_day = 0;    // day of the secondary calendar on the primary 1st
    int16_t secondary_month = 0;  // its month: Hebrew month index, or civil month 1..12
    friend bool operator==(const MonthStart&, const MonthStart&) = default;
};

// The years and month numbers the header shows above that month: month
// numbers count from 1 in both calendars (a Hebrew month index plus one).
struct MonthHeading {
    int16_t primary_year = 0;
    int16_t secondary_year = 0;
    int16_t primary_month = 0;
    int16_t secondary_month = 0;
    friend bool operator==(const MonthHeading&, const MonthHeading&) = default;
};

// The start of the month the context is positioned on in `view_mode`, as
// the last set-up or step of that view left it. Civil view: the civil 1st of
// civil_month with the Hebrew day and month index on it; Hebrew view: day 1
// of hebrew_month with the civil day and month on it.
MonthStart month_start_of(const YearContext& ctx, ViewMode view_mode);

// The header's years and month numbers of that month: civil view civil_year
// and hebrew_year, civil_month and the Hebrew month on the civil 1st; Hebrew
// view the other way round.
MonthHeading month_heading_of(const YearContext& ctx, ViewMode view_mode);

// The grid of the month the context is positioned on in `view_mode`.
MonthGrid month_grid_of(const YearContext& ctx, ViewMode view_mode, const CivilDate& today);

}  // namespace orv
