// The month view as the calendar operations draw it: grid, then header.
#pragma once

#include "calendar/year_context.h"

namespace orv {

struct Program;

class MonthView final : public MonthDrawer {
public:
    explicit MonthView(Program& program) : program_(program) {}
    void draw_month_grid(int16_t start_cell, int16_t month_a, int16_t day_b,
                         int16_t month_c) override;
    void draw_month_header(int16_t primary_year, int16_t secondary_year, int16_t primary_month,
                           int16_t secondary_month) override;

private:
    Program& program_;
};

}  // namespace orv
