// Prints every position the month steps reach across the supported range, one
// line each, for checking against another calendar implementation:
//   C civil_year civil_month hebrew_year month_index hebrew_day month_count weekday
//     the 1st of a civil month, December 1826 .. January 2206 (civil steps);
//   H hebrew_year month_index month_count civil_year civil_month civil_day weekday
//     the 1st of a Hebrew month, Elul 5586 .. Tishre 5966 (Hebrew steps).
// month_index counts from 0 = Tishre; weekdays run 1 = Sunday .. 7 = Shabbat.
#include <cstdio>

#include "context/year_context.h"

namespace {

void print_civil(const orv::YearContext& c) {
    std::printf("C %d %d %d %d %d %d %d\n", c.civil_year, c.civil_month, c.hebrew_year,
                c.hebrew_month, c.hebrew_day, c.slot[1].month_count, c.civil_first_weekday);
}

void print_hebrew(const orv::YearContext& c) {
    std::printf("H %d %d %d %d %d %d %d\n", c.hebrew_year, c.hebrew_month, c.slot[1].month_count,
                c.civil_year, c.civil_month, c.civil_day, c.slot[1].new_year_weekday);
}

}  // namespace

int main() {
    using namespace orv;
    const StepEnv civil{ViewMode::civil};
    YearContext c;
    c.entered_civil_year = 1827;
    setup_from_civil_year(c, civil);
    step_civil_month_back(c, civil);
    for (;;) {
        print_civil(c);
        if (c.civil_year == 2206) break;
        step_civil_month_forward(c, civil);
    }

    const StepEnv hebrew{ViewMode::hebrew};
    YearContext h;
    h.hebrew_year = 5587;
    setup_from_hebrew_year(h, hebrew);
    step_hebrew_month_back(h, hebrew);
    for (;;) {
        print_hebrew(h);
        if (h.hebrew_year == 5966) break;
        step_hebrew_month_forward(h, hebrew);
    }
    return 0;
}
