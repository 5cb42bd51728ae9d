// The sun's daily crossings of a zenith angle at a place: sunrise and
// sunset, dawn and nightfall by the sun's depression below the horizon, and
// the solar noon. The sun's position is the NOAA solar calculator's (the
// equations of its "General Solar Position Calculations": Julian century,
// the sun's geometric mean longitude and anomaly, equation of centre,
// apparent longitude, obliquity with its nutation term, declination,
// equation of time and the hour angle at a zenith). Pure arithmetic: no
// clock, no time zone; every moment is in UTC.
#pragma once

#include <chrono>
#include <optional>

namespace orv {

// A place on the earth: degrees north of the equator (-90..90, south
// negative), degrees east of Greenwich (-180..180, west negative) and metres
// above sea level.
struct Place {
    double latitude = 0;
    double longitude = 0;
    double elevation = 0;
};

// A moment in UTC, to the millisecond.
using SolarTime = std::chrono::sys_time<std::chrono::milliseconds>;

// The zenith angle of the sun's centre at sunrise and sunset seen from sea
// level: 90° for the geometric horizon, 34′ for the air's refraction there
// and 16′ for the sun's radius, so that its upper edge touches the horizon.
inline constexpr double SUNRISE_ZENITH = 90.0 + 50.0 / 60.0;

// The zenith angle of the sun's centre `degrees` below the geometric horizon.
constexpr double depression_zenith(double degrees) {
    return 90.0 + degrees;
}

// How far below the geometric horizon the sea-level horizon lies when seen
// from `elevation` metres up, in degrees: the angle at the earth's centre
// between the eye and the point where its line of sight grazes the earth,
// acos(r / (r + h)), on a sphere of radius r = 6356.9 km (the earth's polar
// radius), as the peers count it. 0 at and below sea level, where the horizon
// is taken as the sea-level one. About 0.91° at 800 m (some 4 minutes of
// sunrise at Jerusalem's latitude).
double horizon_dip(double elevation);

// The zenith angle at which the sun rises and sets for an eye `elevation`
// metres up: SUNRISE_ZENITH lowered by the horizon's dip.
inline double sunrise_zenith(double elevation) {
    return SUNRISE_ZENITH + horizon_dip(elevation);
}

// The sun's two crossings of a zenith angle on one day: rising through it in
// the morning, setting through it in the evening. Either is none when the
// sun does not reach that zenith on that day (it stays above it all day or
// below it all night, as near the poles), and both are none for a place
// outside the ranges above or for a zenith that is not a number.
struct SunCrossings {
    std::optional<SolarTime> morning;
    std::optional<SolarTime> evening;
};

// The crossings of the zenith angle `zenith` (degrees) on the civil date
// `day` at the place. The day is the place's own: the crossings before and
// after its local noon (when the sun is due south or north of it) of that
// date, whose UTC moments fall on the day before it far to the east of
// Greenwich, and on the day after it far to the west. The place's elevation
// is not used: a depression angle is measured from the geometric horizon,
// the same from a hill as from the shore (for sunrise and sunset from a
// height, pass sunrise_zenith(place.elevation)).
//
// Each crossing is found in two steps, as the published calculator finds
// it: the sun's declination and the equation of time taken at about the day's
// noon give a first estimate of the moment, and taken again at that estimate
// they give the moment itself.
SunCrossings sun_crossings(const Place& place, std::chrono::sys_days day, double zenith);

// Sunrise and sunset on `day` for an eye at the place's elevation (at sea
// level with elevation 0).
inline SunCrossings sunrise_sunset(const Place& place, std::chrono::sys_days day) {
    return sun_crossings(place, day, sunrise_zenith(place.elevation));
}

// The sun's transit on `day` at the place: the moment it stands due south or
// north, at 12:00 local apparent time, from the place's longitude and the
// equation of time taken at the transit itself. Every day has one, even
// where the sun does not rise or set; none only for a place outside the
// ranges above.
std::optional<SolarTime> solar_noon(const Place& place, std::chrono::sys_days day);

}  // namespace orv
