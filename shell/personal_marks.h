// The user's own dates (the dates file, personal/dates_file.h) in the month
// view: the file as orv read it at start-up, the days of the month on screen
// that hold one of its dates, and their marks in the grid.
//
// A marked day carries a '*' on its primary row, two columns left of the
// cell's right bar (the column above the secondary number's last digit),
// in the holiday-label attribute. That cell is blank in every grid, whatever
// the orientation: the primary number takes the cell's columns 2-3 and a
// holiday label the secondary row, so a mark hides nothing, and a character
// stays legible under -b where a colour alone would not.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calendar/modes.h"
#include "context/month_cells.h"
#include "context/year_context.h"
#include "personal/dates_file.h"
#include "personal/personal_days.h"
#include "platform/bios.h"

namespace orv {

// The dates file of a run: its entries when it was read whole, or the one
// line that says why it was not (the notice at start-up). Neither when there
// is no such file: the program is then exactly as without this feature.
struct PersonalDates {
    std::optional<personal::DatesFile> file;
    std::string notice;
};

// Reads the dates file at `path`: nothing when there is no such file, or
// none can be seen there (a folder on the way may not be searched); the
// notice "PATH: cannot be read: ..." or the file's own "PATH:LINE: ..." when
// it cannot be taken.
PersonalDates read_personal_dates(const std::string& path);

// The days the grid of the month the context is positioned on shows: the
// civil date of logical cell `first_cell` (the primary 1st) and of cell 42.
struct GridDays {
    int16_t first_cell = 1;
    std::chrono::sys_days first{};
    std::chrono::sys_days last{};
};
GridDays grid_days_of(const YearContext& ctx, ViewMode view_mode);

// The dates of the file on those days, in the order of the days.
std::vector<personal::PersonalDay> dates_in_grid(const personal::DatesFile& file,
                                                 const GridDays& days);

// Screen cells 1..42 (entry 0 unused) that carry a mark now.
using PersonalMarks = std::array<bool, GRID_CELLS + 1>;

inline constexpr char PERSONAL_MARK = '*';

// The screen row and column of screen cell 1..42's mark.
struct MarkPosition {
    int16_t row = 0;
    int16_t col = 0;
};
MarkPosition mark_position(int16_t screen_cell);

// Erases the marks listed in `marks` (a blank in `blank_attr`), then marks
// each cell of the grid `days` describes that holds one of `dates`, in
// `attr`, and lists it.
void draw_personal_marks(Bios& bios, PersonalMarks& marks, uint16_t attr, uint16_t blank_attr,
                         Language language, const GridDays& days,
                         const std::vector<personal::PersonalDay>& dates);

}  // namespace orv
