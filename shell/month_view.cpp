#include "shell/month_view.h"

#include "context/month_grid.h"
#include "monthview/month_header.h"

namespace orv {

MonthAttributes month_attributes(const DisplayAttributes& attrs) {
    return MonthAttributes{attrs.primary_text, attrs.secondary_text, attrs.today_primary,
                           attrs.today_secondary, attrs.holiday_label};
}

void MonthView::draw_month_grid(const YearContext& ctx, int16_t start_cell, int16_t month_a,
                                int16_t day_b, int16_t month_c) {
    const MonthGrid grid = compute_month_grid(ctx, state_.view_mode, state_.today(), start_cell,
                                              month_a, day_b, month_c);
    orv::draw_month_grid(bios_, marks_, month_attributes(attrs_), state_.language, grid);
}

void MonthView::draw_month_header(const YearContext& ctx, int16_t primary_year,
                                  int16_t secondary_year, int16_t primary_month,
                                  int16_t secondary_month) {
    orv::draw_month_header(bios_, month_attributes(attrs_), state_.language, state_.view_mode,
                           ctx.slot[1].month_count, primary_year, secondary_year, primary_month,
                           secondary_month);
}

}  // namespace orv
