// The Sabbath readings as days, in either observance. The diaspora schedule
// is the calendar core's (build_parsha_schedule); the Israel one walks the
// same Sabbaths with the one-day festivals: the eighth day of Pesach and the
// second of Shavuot are ordinary Sabbaths there, so Israel reads ahead until
// the diaspora's next joined reading from Behar on, which Israel reads as two.
#pragma once

#include <string>
#include <vector>

#include "date/calendar_day.h"

namespace orv::date {

struct SabbathReading {
    Day day{};
    bool festival = false;  // the festival takes the Sabbath's place
    int index = 0;          // reading 0..59 (53..59 joined), or festival Sabbath 0..5
};

// The schedule of Hebrew year `hebrew_year` (3759..13762): from Bereshit on
// the last Sabbath of Tishre to the last Sabbath on or before 23 Tishre of
// the next year.
std::vector<SabbathReading> reading_schedule(int hebrew_year, bool israel);

// Every Sabbath of first..last with its reading, in date order.
std::vector<SabbathReading> readings_between(Day first, Day last, bool israel);

// The reading of the Sabbath `day` (a Saturday).
SabbathReading reading_on(Day day, bool israel);

// Its name in English or Hebrew (UTF-8, reading order), as the calendar names it.
std::string reading_name(const SabbathReading& reading, bool hebrew);

}  // namespace orv::date
