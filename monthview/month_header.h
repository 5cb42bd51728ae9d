// Screen rows 1 and 2: the years and month names of the month shown.
#pragma once

#include <cstdint>

namespace orv {

struct Program;

void draw_month_header(Program& p, int16_t primary_year, int16_t secondary_year,
                       int16_t primary_month, int16_t secondary_month);

}  // namespace orv
