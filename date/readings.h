// The Sabbath readings as days, in either observance: the calendar core's
// reading schedule (build_parsha_schedule) placed on the day count.
#pragma once

#include <string>
#include <vector>

#include "date/calendar_day.h"
#include "readings/reading_schedule.h"

namespace orv::date {

struct ReadingDay {
    Day day{};
    Reading reading{};  // none for a day the schedules do not hold
};

// The schedule of Hebrew year `hebrew_year` (3759..13762): from Bereshit on
// the last Sabbath of Tishre to the last Sabbath on or before 23 Tishre of
// the next year.
std::vector<ReadingDay> reading_schedule(int hebrew_year, bool israel);

// Every Sabbath of first..last with its reading, in date order.
std::vector<ReadingDay> readings_between(Day first, Day last, bool israel);

}  // namespace orv::date
