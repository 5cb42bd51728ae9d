// The moments of the candle days at a place: candles a set number of
// minutes before sunset, havdalah and the second night's candles at
// nightfall (or a set number of minutes after sunset), a fast from dawn (or
// from sunset) to nightfall, Chanukah's candles at dusk, and on a Friday or a
// Sabbath with the Sabbath's own. Pure computation, in UTC.
#pragma once

#include <optional>

#include "holidays/candle_days.h"
#include "zmanim/day_times.h"
#include "zmanim/solar.h"

namespace orv {

// A community's customs for its candles.
struct CandleCustom {
    int candle_minutes = 18;  // candles this many minutes before sunset
    // Havdalah (and the candles of a second holy night) this many minutes
    // after sunset; none: when the sun is havdalah_depression below the
    // horizon.
    std::optional<int> havdalah_minutes;
    double havdalah_depression = NIGHTFALL_DEPRESSION;
    // A minor fast ends this many minutes after sunset (Israel's custom, 15);
    // none: when the sun is FAST_ENDS_DEPRESSION below the horizon.
    std::optional<int> fast_end_minutes;
    bool use_elevation = false;  // sunset seen from the place's elevation
};

// Israel's minor fasts end a quarter of an hour after sunset.
inline constexpr int ISRAEL_FAST_END_MINUTES = 15;

// The sun's depression at which a fast ends (three medium stars), the fast
// of Av's (at 6.45°, earlier), and the time before the first at which
// Chanukah's candles are lit on a weekday.
inline constexpr double FAST_ENDS_DEPRESSION = 7.083;
inline constexpr double FAST_OF_AV_ENDS_DEPRESSION = 6.45;
inline constexpr std::chrono::seconds CHANUKAH_BEFORE_NIGHTFALL{13 * 60 + 30};

// The moment of candle day `c` on the civil date `day` at `place`, to the
// whole second; none when the sun does not reach the angle it is reckoned
// from that day.
std::optional<SolarTime> candle_time(const Place& place, std::chrono::sys_days day,
                                     const CandleDay& c, const CandleCustom& custom);

// The minute a candle day's moment is announced at: candles lit before
// sunset are rounded down, so that no one lights late; every other moment
// (havdalah, a fast's end, dawn) to the nearest minute.
SolarTime announced_minute(SolarTime moment, const CandleDay& c);

}  // namespace orv
