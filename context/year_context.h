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

// What a set-up or step draws when its redraw flag is set: the month grid,
// then the header, of the context it hands over (the one just set up or
// stepped). The program's month view implements it; the calendar only calls.
class MonthDrawer {
public:
    virtual ~MonthDrawer() = default;
    virtual void draw_month_grid(const YearContext& ctx, int16_t start_cell, int16_t month_a,
                                 int16_t day_b, int16_t month_c) = 0;
    virtual void draw_month_header(const YearContext& ctx, int16_t primary_year,
                                   int16_t secondary_year, int16_t primary_month,
                                   int16_t secondary_month) = 0;
};

// Draws nothing: for silent use and for tests of the calendar alone.
class NullMonthDrawer final : public MonthDrawer {
public:
    void draw_month_grid(const YearContext&, int16_t, int16_t, int16_t, int16_t) override {}
    void draw_month_header(const YearContext&, int16_t, int16_t, int16_t, int16_t) override {}
};

// What the operations read besides the context: the view (for the silent
// holidays computation) and where a redraw goes.
struct StepEnv {
    ViewMode view_mode = ViewMode::civil;
    MonthDrawer* drawer = nullptr;  // null draws nothing
};

// Builds the context from entered_civil_year (1..26240, so that its Hebrew
// year stays within 30000; the program passes 1827..2205, or today's year),
// positioned on January 1 of that year.
void setup_from_civil_year(YearContext& ctx, const StepEnv& env, int16_t redraw);
// Builds the context from hebrew_year (written by the caller), positioned on
// 1 Tishre.
void setup_from_hebrew_year(YearContext& ctx, const StepEnv& env, int16_t redraw);

// One Hebrew month on or back (Hebrew view); nothing while hebrew_year is 0.
void step_hebrew_month_forward(YearContext& ctx, const StepEnv& env, int16_t redraw);
void step_hebrew_month_back(YearContext& ctx, const StepEnv& env, int16_t redraw);
// One civil month on or back (civil view); nothing while entered_civil_year
// is 0.
void step_civil_month_forward(YearContext& ctx, const StepEnv& env, int16_t redraw);
void step_civil_month_back(YearContext& ctx, const StepEnv& env, int16_t redraw);

// Moves the slots by one year (used by the steps).
void shift_context_forward(YearContext& ctx);
void shift_context_back(YearContext& ctx);

// Silent set-up for env.view_mode, then the Shavuot weekdays and both
// reading schedules of hebrew_year - 1 and hebrew_year.
void prepare_year_schedules(YearContext& ctx, const StepEnv& env);

}  // namespace orv
