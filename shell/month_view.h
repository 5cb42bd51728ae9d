// The month view: the month a year context is positioned on, painted as its
// grid and then its header, in the program's orientation, view and
// attributes. The calendar operations only move the context; the shell
// shows the month they leave it on.
#pragma once

#include "context/year_context.h"
#include "monthview/month_grid.h"
#include "platform/bios.h"
#include "shell/calendar_state.h"
#include "shell/display_attributes.h"

namespace orv {

// Paints the month `ctx` is positioned on in state.view_mode: the grid (its
// labels recorded in `marks`), then the header.
void draw_month_view(Bios& bios, HolidayMarks& marks, const DisplayAttributes& attrs,
                     const CalendarState& state, const YearContext& ctx);

}  // namespace orv
