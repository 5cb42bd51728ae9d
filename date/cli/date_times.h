// The times of orv-date's days at a place: the place a request names (on
// the command line or in the configuration), the community's candle
// customs there, the day's times and the candle days' moments on the place's
// own clock.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "date/calendar_day.h"
#include "date/cli/date_options.h"
#include "date/names.h"
#include "holidays/candle_days.h"
#include "places/place.h"
#include "places/place_config.h"
#include "places/zone.h"
#include "print/writer/result.h"
#include "zmanim/candle_times.h"

namespace orv::date {

struct PlaceContext {
    places::Place place;
    places::Zone zone;
    CandleCustom custom;
    bool israel = false;  // the observance the request keeps there
};

// The place of the request: the command line's (--city, or --lat, --lon and
// --tz with --elevation), else the configuration's; none when neither names
// one. Its candle customs: 18 minutes before sunset, 20 in Israel, 40 in
// Jerusalem, 30 in Haifa and Zikhron Ya'akov, or --candle-mins; havdalah at
// 8.5 degrees, or --havdalah-deg or --havdalah-mins. A place in Israel keeps
// the Israel observance unless --diaspora says otherwise.
Result<std::optional<PlaceContext>> request_place(const DateRequest& request,
                                                  const places::ConfigEnvironment& environment);

// One timed entry: what it is, and when on the place's clock; none when the
// sun does not reach the angle it is reckoned from that day, with the words
// that say so.
struct Clock {
    ClockKind kind = ClockKind::sunrise;
    std::optional<places::LocalTime> at;  // to the minute
    int16_t candles = 0;                  // chanukah: how many
    std::string none_because;             // when there is no time
};

// The day's times on the civil date `day` of the place, in the order of the
// day.
std::vector<Clock> day_clock(const PlaceContext& place, Day day);

// The moment of candle day `c` of the civil date `day`.
Clock candle_clock(const PlaceContext& place, Day day, const CandleDay& c);

// "18:05", or empty for none.
std::string clock_text(const Clock& clock);

}  // namespace orv::date
