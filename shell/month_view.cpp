/*
 * Derives the grid and the heading from the same year context and view mode, so that both describe
 * one month, and paints the grid before the header.
 */
#include "shell/month_view.h"

#include "context/month_cells.h"
#include "monthview/month_header.h"

namespace orv {

namespace {

// The attributes the grid and the header paint with.
MonthAttributes month_attributes(const DisplayAttributes& attrs) {
    // Filled by position: the order here must match the field order of MonthAttributes, since two
    // swapped values would still compile.
    return MonthAttributes{attrs.primary_text, attrs.secondary_text, attrs.today_primary,
                           attrs.today_secondary, attrs.holiday_label};
}

}  // namespace

void draw_month_view(Bios& bios, HolidayMarks& marks, const DisplayAttributes& attrs,
                     const CalendarState& state, const YearContext& ctx) {
    const MonthAttributes month_attrs = month_attributes(attrs);
    draw_month_grid(bios, marks, month_attrs, state.language,
                    month_grid_of(ctx, state.view_mode, state.today()));
    const MonthHeading h = month_heading_of(ctx, state.view_mode);
    draw_month_header(bios, month_attrs, state.language, state.view_mode, ctx.slot[1].month_count,
                      h.primary_year, h.secondary_year, h.primary_month, h.secondary_month);
}

}  // namespace orv
