// The times of one civil day at a place by which the day's prayers and
// duties are reckoned, in UTC, as the peers reckon them. Each is none when
// the sun does not reach the angle it is counted from that day (polar day and
// night), and so is every time counted from one that is none.
//
// The definitions:
//   alot_hashachar     dawn: the sun 16.1° below the horizon in the morning.
//   misheyakir         the sun 11.5° below the horizon in the morning;
//   misheyakir_machmir the stricter one, at 10.2°.
//   sunrise, sunset    the sun's upper edge on the horizon (SUNRISE_ZENITH),
//                      for an eye at the place's elevation when the
//                      elevation is used (DayTimesOptions), else at sea level.
//   sea_level_sunrise, sea_level_sunset  the same at sea level, always.
//   The proportional hours of the Vilna Gaon (GRA): the daylight from
//   sunrise to sunset (of the horizon above, to the millisecond) cut into 12
//   equal hours, each a whole number of milliseconds, rounded down:
//     sof_zman_shma    the end of the time for the Shema: 3 hours after sunrise;
//     sof_zman_tfilla  the end of the time for the morning prayer: 4 hours;
//     mincha_gedola    the earliest afternoon prayer: 6½ hours;
//     mincha_ketana    the preferred afternoon prayer: 9½ hours;
//     plag_hamincha    10¾ hours (an hour and a quarter before sunset).
//   The hours of the Magen Avraham (MGA): the day from 72 minutes before
//   sea-level sunrise to 72 minutes after sea-level sunset (from those
//   sunrises and sunsets written to the whole second), in 12 equal hours,
//   at sea level whether or not the elevation is used:
//     sof_zman_shma_mga    3 hours into that day;
//     sof_zman_tfilla_mga  4 hours into it.
//   chatzot        midday: six such hours after sea-level sunrise, of the
//                  sea-level day whether or not the elevation is used
//                  (halfway to sea-level sunset, within 6 ms; not the sun's
//                  transit, solar_noon, from which the moving declination
//                  sets it apart by some seconds).
//   tzeit          nightfall: the sun DayTimesOptions::tzeit_depression
//                  below the horizon in the evening, 8.5° unless asked (the
//                  three small stars; 7.083° is the three medium ones).
//   chatzot_night  the midnight before the day's morning: halfway between
//                  the sunset of the day before and this day's sunrise (of
//                  the horizon above, each written to the whole second).
// The depression angles are measured from the geometric horizon and are the
// same from any height. Every time but the Magen Avraham's hours and
// chatzot_night is written to the whole second below it, as the peers write
// them; those two keep their milliseconds.
#pragma once

#include <chrono>
#include <optional>

#include "zmanim/solar.h"

namespace orv {

// The sun's depression at nightfall: three small stars.
inline constexpr double NIGHTFALL_DEPRESSION = 8.5;

struct DayTimesOptions {
    // Sunrise and sunset, and so the GRA's hours and chatzot_night, seen
    // from the place's elevation rather than from sea level.
    bool use_elevation = false;
    // The sun's depression at nightfall, in degrees.
    double tzeit_depression = NIGHTFALL_DEPRESSION;
};

struct DayTimes {
    std::optional<SolarTime> alot_hashachar;
    std::optional<SolarTime> misheyakir;
    std::optional<SolarTime> misheyakir_machmir;
    std::optional<SolarTime> sunrise;
    std::optional<SolarTime> sea_level_sunrise;
    std::optional<SolarTime> sof_zman_shma;
    std::optional<SolarTime> sof_zman_shma_mga;
    std::optional<SolarTime> sof_zman_tfilla;
    std::optional<SolarTime> sof_zman_tfilla_mga;
    std::optional<SolarTime> chatzot;
    std::optional<SolarTime> mincha_gedola;
    std::optional<SolarTime> mincha_ketana;
    std::optional<SolarTime> plag_hamincha;
    std::optional<SolarTime> sunset;
    std::optional<SolarTime> sea_level_sunset;
    std::optional<SolarTime> tzeit;
    std::optional<SolarTime> chatzot_night;
};

// The sun's depressions below the horizon of the definitions above.
inline constexpr double ALOT_DEPRESSION = 16.1;
inline constexpr double MISHEYAKIR_DEPRESSION = 11.5;
inline constexpr double MISHEYAKIR_MACHMIR_DEPRESSION = 10.2;
// The Magen Avraham's day begins and ends this far from sunrise and sunset.
inline constexpr std::chrono::minutes MGA_OFFSET{72};

// The times of the civil date `day` at the place (the place's own day, as
// sun_crossings counts it).
DayTimes day_times(const Place& place, std::chrono::sys_days day,
                   const DayTimesOptions& options = {});

}  // namespace orv
