#include "zmanim/day_times.h"

#include <cmath>

namespace orv {
namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::milliseconds;
using std::chrono::seconds;

using Time = std::optional<SolarTime>;

Time whole_second(const Time& t) {
    if (!t) return std::nullopt;
    return SolarTime{floor<seconds>(*t)};
}

// `hours` of the 12 equal hours of the day from `start` to `end`, to the
// millisecond below.
Time hours_into(const Time& start, const Time& end, double hours) {
    if (!start || !end) return std::nullopt;
    const auto length = static_cast<double>((*end - *start).count());
    const auto offset = static_cast<milliseconds::rep>(std::floor(hours * length / 12.0));
    return *start + milliseconds{offset};
}

// `hours` of the GRA's hours of the day from sunrise to sunset, the hour (a
// twelfth of the daylight) taken in whole milliseconds, rounded down, as the
// peers take it: so that chatzot, six such hours after sunrise, comes up to
// 6 ms before the exact midpoint, and plag hamincha up to 11 ms before its
// exact time.
Time gra_hours(const SunCrossings& day, double hours) {
    if (!day.morning || !day.evening) return std::nullopt;
    const milliseconds hour = floor<milliseconds>((*day.evening - *day.morning) / 12.0);
    const auto offset =
        static_cast<milliseconds::rep>(std::floor(hours * static_cast<double>(hour.count())));
    return *day.morning + milliseconds{offset};
}

Time halfway(const Time& a, const Time& b) {
    if (!a || !b) return std::nullopt;
    return *a + floor<milliseconds>((*b - *a) / 2.0);
}

Time shifted(const Time& t, milliseconds by) {
    if (!t) return std::nullopt;
    return *t + by;
}

}  // namespace

DayTimes day_times(const Place& place, std::chrono::sys_days day, const DayTimesOptions& options) {
    const Place sea_level{place.latitude, place.longitude, 0.0};
    const Place& horizon = options.use_elevation ? place : sea_level;

    const SunCrossings rise_set = sunrise_sunset(horizon, day);
    const SunCrossings sea = sunrise_sunset(sea_level, day);
    const Time sunset_before = sunrise_sunset(horizon, day - days{1}).evening;
    auto morning_at = [&](double depression) {
        return sun_crossings(place, day, depression_zenith(depression)).morning;
    };

    DayTimes t;
    t.alot_hashachar = whole_second(morning_at(ALOT_DEPRESSION));
    t.misheyakir = whole_second(morning_at(MISHEYAKIR_DEPRESSION));
    t.misheyakir_machmir = whole_second(morning_at(MISHEYAKIR_MACHMIR_DEPRESSION));
    t.sunrise = whole_second(rise_set.morning);
    t.sunset = whole_second(rise_set.evening);
    t.sea_level_sunrise = whole_second(sea.morning);
    t.sea_level_sunset = whole_second(sea.evening);

    t.sof_zman_shma = whole_second(gra_hours(rise_set, 3));
    t.sof_zman_tfilla = whole_second(gra_hours(rise_set, 4));
    t.mincha_gedola = whole_second(gra_hours(rise_set, 6.5));
    t.mincha_ketana = whole_second(gra_hours(rise_set, 9.5));
    t.plag_hamincha = whole_second(gra_hours(rise_set, 10.75));

    const Time mga_start = shifted(t.sea_level_sunrise, -MGA_OFFSET);
    const Time mga_end = shifted(t.sea_level_sunset, MGA_OFFSET);
    t.sof_zman_shma_mga = hours_into(mga_start, mga_end, 3);
    t.sof_zman_tfilla_mga = hours_into(mga_start, mga_end, 4);

    t.chatzot = whole_second(gra_hours(sea, 6));
    t.tzeit = whole_second(
        sun_crossings(place, day, depression_zenith(options.tzeit_depression)).evening);
    t.chatzot_night = halfway(whole_second(sunset_before), t.sunrise);
    return t;
}

}  // namespace orv
