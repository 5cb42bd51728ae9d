// Screen rows 1 and 2: the years and month names of the month shown.
#pragma once

#include <cstdint>

#include "calendar/modes.h"
#include "monthview/month_grid.h"
#include "platform/bios.h"

namespace orv {

// Writes both header rows in `attrs`' primary and secondary text attributes;
// months is the month count (12 or 13) of the displayed Hebrew year. The
// other arguments are as the view defines them: civil view the civil year,
// the Hebrew year, the civil month 1..12 and the Hebrew month number
// (index + 1); Hebrew view the Hebrew year, the civil year, the Hebrew month
// number and the civil month of the Hebrew 1st.
void draw_month_header(Bios& bios, const MonthAttributes& attrs, Language language,
                       ViewMode view_mode, int16_t months, int16_t primary_year,
                       int16_t secondary_year, int16_t primary_month, int16_t secondary_month);

}  // namespace orv
