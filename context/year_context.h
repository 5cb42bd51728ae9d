// The calendar state behind the month view: four consecutive Hebrew years
// around the shown one, the shown month's position in both calendars, the
// Shavuot weekdays and the two reading schedules; set up from a civil or a
// Hebrew year and stepped month by month in either calendar.
#pragma once

#include <array>
#include <cstdint>

#include "calendar/hebrew_year.h"
#include "calendar/modes.h"
#include "readings/reading_schedule.h"

namespace orv {

struct YearContext {
    // slot[k] holds Hebrew year hebrew_year - 1 + k. Slot 3 has no type or
    // month lengths. In the Hebrew view slot 1's new_year_weekday is the
    // weekday of day 1 of the displayed month, not of 1 Tishre.
    std::array<HebrewYearData, 4> slot{};
    int16_t hebrew_year = 0;   // 0 until the first set-up
    int16_t hebrew_month = 0;  // month index within hebrew_year
    int16_t civil_year = 0;
    int16_t civil_month = 0;          // 1..12
    int16_t civil_day = 0;            // Hebrew view: civil day of the Hebrew 1st
    int16_t hebrew_day = 0;           // civil view: Hebrew day on the civil 1st
    int16_t civil_first_weekday = 0;  // civil view: weekday of the civil 1st
    int16_t entered_civil_year = 0;   // 0 means none
    int16_t shavuot_weekday_previous = 0;
    int16_t shavuot_weekday_current = 0;
    ParshaSchedule schedule_previous{};
    ParshaSchedule schedule_current{};
};

// What the operations read besides the context: the view (for the silent
// holidays computation). The operations change the context and draw nothing:
// the caller shows the month the context is positioned on afterwards.
struct StepEnv {
    ViewMode view_mode = ViewMode::civil;
};

// Builds the context from entered_civil_year (1..26240, so that its Hebrew
// year stays within 30000; the program passes 1827..2205, or today's year),
// positioned on January 1 of that year.
void setup_from_civil_year(YearContext& ctx, const StepEnv& env);
// Builds the context from hebrew_year (written by the caller), positioned on
// 1 Tishre.
void setup_from_hebrew_year(YearContext& ctx, const StepEnv& env);

// One Hebrew month on or back (Hebrew view); nothing while hebrew_year is 0.
void step_hebrew_month_forward(YearContext& ctx, const StepEnv& env);
void step_hebrew_month_back(YearContext& ctx, const StepEnv& env);
// One civil month on or back (civil view); nothing while entered_civil_year
// is 0.
void step_civil_month_forward(YearContext& ctx, const StepEnv& env);
void step_civil_month_back(YearContext& ctx, const StepEnv& env);

// Moves the slots by one year (used by the steps).
void shift_context_forward(YearContext& ctx);
void shift_context_back(YearContext& ctx);

// The set-up for env.view_mode, then the Shavuot weekdays and both
// reading schedules of hebrew_year - 1 and hebrew_year.
void prepare_year_schedules(YearContext& ctx, const StepEnv& env);

}  // namespace orv
