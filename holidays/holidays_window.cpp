/*
 * Computes the year's festivals under the program's current view mode and passes on only the
 * weekday of Shavuot.
 */
#include "holidays/holidays_window.h"

#include "holidays/holiday_table.h"
#include "shell/program.h"

namespace orv {

int16_t show_holidays(Program& p, int16_t year, int16_t, const MonthArray& lengths_y,
                      const MonthArray& lengths_next) {
    return compute_holidays(year, p.state.view_mode, lengths_y, lengths_next).shavuot_weekday;
}

}  // namespace orv
