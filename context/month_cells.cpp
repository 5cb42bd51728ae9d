#include "context/month_cells.h"

#include "context/year_context.h"
#include "holidays/holiday_table.h"

namespace orv {

namespace {

// A Hebrew day counter: month index in the year hebrew_year + year_offset
// (offset 1 once it has passed the last month of the displayed year) and its
// length, taken from slot 1 or, for the following year, from slot 2.
struct HebrewCounter {
    int16_t day = 0;
    int16_t month = 0;
    int16_t year_offset = 0;
    int16_t length = 0;
};

const HebrewYearData& year_of(const YearContext& ctx, int16_t year_offset) {
    return ctx.slot[year_offset == 0 ? 1 : 2];
}

int16_t hebrew_length(const YearContext& ctx, int16_t year_offset, int16_t month) {
    return year_of(ctx, year_offset).month_lengths[static_cast<std::size_t>(month)];
}

void advance(const YearContext& ctx, HebrewCounter& h) {
    if (++h.day <= h.length) return;
    h.day = 1;
    ++h.month;
    if (h.month >= year_of(ctx, h.year_offset).month_count) {
        h.month = 0;
        ++h.year_offset;
    }
    h.length = hebrew_length(ctx, h.year_offset, h.month);
}

}  // namespace

MonthStart month_start_of(const YearContext& ctx, ViewMode view_mode) {
    if (view_mode == ViewMode::civil)
        return MonthStart{ctx.civil_first_weekday, ctx.civil_month, ctx.hebrew_day,
                          ctx.hebrew_month};
    return MonthStart{ctx.slot[1].new_year_weekday, ctx.hebrew_month, ctx.civil_day,
                      ctx.civil_month};
}

MonthHeading month_heading_of(const YearContext& ctx, ViewMode view_mode) {
    const auto hebrew_month_number = static_cast<int16_t>(ctx.hebrew_month + 1);
    if (view_mode == ViewMode::civil)
        return MonthHeading{ctx.civil_year, ctx.hebrew_year, ctx.civil_month, hebrew_month_number};
    return MonthHeading{ctx.hebrew_year, ctx.civil_year, hebrew_month_number, ctx.civil_month};
}

namespace {

// The grid of the month that begins at `start`.
MonthGrid compute_month_grid(const YearContext& ctx, ViewMode view_mode, const CivilDate& today,
                             const MonthStart& start) {
    const bool civil_view = view_mode == ViewMode::civil;
    const HebrewYearData& shown_year = ctx.slot[1];
    MonthGrid grid;

    // The civil counter and the Hebrew counter; which one is the primary
    // number depends on the view.
    CivilDate civil{};
    HebrewCounter hebrew{};
    if (civil_view) {
        civil = CivilDate{ctx.civil_year, start.primary_month, 1};
        hebrew.day = start.secondary_day;
        hebrew.month = start.secondary_month;
    } else {
        civil = CivilDate{ctx.civil_year, start.secondary_month, start.secondary_day};
        hebrew.day = 1;
        hebrew.month = start.primary_month;
    }
    hebrew.length = hebrew_length(ctx, 0, hebrew.month);

    // Cells before start_cell stay blank.
    for (int16_t j = start.start_cell < 1 ? int16_t{1} : start.start_cell; j <= GRID_CELLS; ++j) {
        if (j == FIRST_SABBATH_CELL) {
            grid.first_sabbath =
                HebrewDate{static_cast<int16_t>(ctx.hebrew_year + hebrew.year_offset), hebrew.month,
                           hebrew.day};
        }
        MonthCell& cell = grid.cells[static_cast<std::size_t>(j - 1)];
        cell.primary = civil_view ? civil.day : hebrew.day;
        cell.secondary = civil_view ? hebrew.day : civil.day;
        cell.today = civil == today;
        cell.holiday = holiday_of_day(j, hebrew.month, hebrew.day, shown_year.month_count,
                                      shown_year.month_lengths[KISLEV]);
        civil = next_civil_day(civil);
        advance(ctx, hebrew);
    }
    return grid;
}

}  // namespace

MonthGrid month_grid_of(const YearContext& ctx, ViewMode view_mode, const CivilDate& today) {
    return compute_month_grid(ctx, view_mode, today, month_start_of(ctx, view_mode));
}

}  // namespace orv
