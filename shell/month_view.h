// The month view as the calendar operations draw it: the grid of the context
// handed over, then its header, in the program's orientation, view and
// attributes.
#pragma once

#include "context/year_context.h"
#include "monthview/month_grid.h"
#include "platform/bios.h"
#include "shell/calendar_state.h"
#include "shell/display_attributes.h"

namespace orv {

// The attributes the grid and the header paint with.
MonthAttributes month_attributes(const DisplayAttributes& attrs);

class MonthView final : public MonthDrawer {
public:
    MonthView(Bios& bios, HolidayMarks& marks, const DisplayAttributes& attrs,
              const CalendarState& state)
        : bios_(bios), marks_(marks), attrs_(attrs), state_(state) {}
    void draw_month_grid(const YearContext& ctx, int16_t start_cell, int16_t month_a, int16_t day_b,
                         int16_t month_c) override;
    void draw_month_header(const YearContext& ctx, int16_t primary_year, int16_t secondary_year,
                           int16_t primary_month, int16_t secondary_month) override;

private:
    Bios& bios_;
    HolidayMarks& marks_;
    const DisplayAttributes& attrs_;
    const CalendarState& state_;
};

}  // namespace orv
