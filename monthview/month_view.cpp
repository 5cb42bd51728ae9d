/*
 * Forwards both draw calls to the free functions of the same names, with the program put before
 * the unchanged arguments.
 */
#include "monthview/month_view.h"

#include "monthview/month_grid.h"
#include "monthview/month_header.h"

namespace orv {

void MonthView::draw_month_grid(int16_t start_cell, int16_t month_a, int16_t day_b,
                                int16_t month_c) {
    // The orv:: is needed: inside the class the bare name finds this member.
    orv::draw_month_grid(program_, start_cell, month_a, day_b, month_c);
}

void MonthView::draw_month_header(int16_t primary_year, int16_t secondary_year,
                                  int16_t primary_month, int16_t secondary_month) {
    orv::draw_month_header(program_, primary_year, secondary_year, primary_month,
                           secondary_month);
}

}  // namespace orv
