// The program-wide state of the shell: orientation, view, today's date and
// the readings window's repeat flag.
#pragma once

#include <cstdint>

#include "calendar/civil_calendar.h"
#include "calendar/modes.h"

namespace orv {

struct CalendarState {
    Language language = Language::english;
    ViewMode view_mode = ViewMode::civil;
    int16_t today_day = 0;
    int16_t today_month = 0;
    int16_t today_year = 0;
    int16_t readings_repeat = 0;  // 1 while the readings window was left with an arrow

    CivilDate today() const { return CivilDate{today_year, today_month, today_day}; }
};

}  // namespace orv
