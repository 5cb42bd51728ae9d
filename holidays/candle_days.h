// The evenings and days a household marks with a flame or a fast: candles
// before a Sabbath or yom tov, or after nightfall when one holy day follows
// another; havdalah at the end of one; the beginning and end of each fast;
// Chanukah's candles. Which days and which anchor of the sun each takes, by
// the calendar alone; the times themselves belong to the code that knows the
// place. Pure computation.
#pragma once

#include <cstdint>
#include <vector>

#include "calendar/hebrew_calendar.h"
#include "holidays/festival.h"

namespace orv {

// What a candle day marks, and the moment of the day it is reckoned from.
enum class CandleKind : int16_t {
    candles = 0,           // lit before sunset: the eve of a Sabbath or yom tov
    candles_at_night = 1,  // lit after nightfall from an existing flame: a yom tov that
                           // follows a Sabbath or a yom tov
    havdalah = 2,          // nightfall at the end of a Sabbath or yom tov
    fast_begins = 3,       // dawn of a minor fast; sunset of the eve of Tish'a B'Av
    fast_ends = 4,         // nightfall of a fast day (Yom Kippur ends with havdalah)
    chanukah = 5,          // the evening's Chanukah candles
};

// When in its day a candle day's Chanukah candles are lit: after dark on a
// weekday, before the Sabbath's candles on Friday, after havdalah on the
// Sabbath.
enum class ChanukahTime : int16_t { nightfall = 0, before_sabbath = 1, after_sabbath = 2 };

struct CandleDay {
    int16_t day = 0;  // days after the Hebrew year's 1 Tishre
    CandleKind kind = CandleKind::candles;
    bool fast_of_av = false;  // fast_begins, fast_ends: Tish'a B'Av's, from sunset, not dawn
    int16_t candles = 0;      // chanukah: how many are lit, 1..8
    ChanukahTime chanukah_time = ChanukahTime::nightfall;
};

// The candle days of Hebrew year `shape` as `observance` keeps its
// festivals, in the order of their days (a day's in the order of
// CandleKind). The evening of the year's last day, before the next Rosh
// Hashana, is this year's.
std::vector<CandleDay> year_candle_days(const YearShape& shape, Observance observance);

}  // namespace orv
