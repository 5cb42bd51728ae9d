#include "zmanim/solar.h"

#include <cmath>
#include <numbers>

namespace orv {
namespace {

constexpr double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}
constexpr double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

// The Julian day number of 1970-01-01 at 0h UTC, the epoch of sys_days, and
// that of 2000-01-01 at 12h, from which the sun's elements are counted in
// Julian centuries of 36525 days.
constexpr double JULIAN_DAY_OF_EPOCH = 2440587.5;
constexpr double JULIAN_DAY_OF_J2000 = 2451545.0;
constexpr double DAYS_PER_CENTURY = 36525.0;
constexpr double MINUTES_PER_DAY = 1440.0;

// The earth's radius (km) of the horizon's dip.
constexpr double EARTH_RADIUS_KM = 6356.9;

double julian_day(std::chrono::sys_days day) {
    return JULIAN_DAY_OF_EPOCH + static_cast<double>(day.time_since_epoch().count());
}

// The sun as the day's crossings need it, at `t` Julian centuries from J2000:
// its declination (degrees) and the equation of time (minutes, apparent
// minus mean solar time).
struct SunPlace {
    double declination;
    double equation_of_time;
};

SunPlace sun_at(double t) {
    // The sun's geometric mean longitude, reduced to 0..360, and its mean
    // anomaly (degrees).
    double mean_longitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
    if (mean_longitude < 0) mean_longitude += 360.0;
    const double mean_anomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);

    const double m = radians(mean_anomaly);
    const double centre = std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          std::sin(2 * m) * (0.019993 - 0.000101 * t) + std::sin(3 * m) * 0.000289;
    const double true_longitude = mean_longitude + centre;
    // The longitude of the Moon's ascending node, for nutation and
    // aberration in the apparent longitude and the obliquity.
    const double node = radians(125.04 - 1934.136 * t);
    const double apparent_longitude = true_longitude - 0.00569 - 0.00478 * std::sin(node);

    const double mean_obliquity =
        23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double obliquity = mean_obliquity + 0.00256 * std::cos(node);

    const double declination =
        degrees(std::asin(std::sin(radians(obliquity)) * std::sin(radians(apparent_longitude))));

    const double y = std::pow(std::tan(radians(obliquity) / 2.0), 2);
    const double l0 = radians(mean_longitude);
    const double equation = y * std::sin(2 * l0) - 2 * eccentricity * std::sin(m) +
                            4 * eccentricity * y * std::sin(m) * std::cos(2 * l0) -
                            0.5 * y * y * std::sin(4 * l0) -
                            1.25 * eccentricity * eccentricity * std::sin(2 * m);
    // Radians of the earth's turn into minutes of time: 4 minutes a degree.
    return {declination, degrees(equation) * 4.0};
}

double centuries(double julian_day) {
    return (julian_day - JULIAN_DAY_OF_J2000) / DAYS_PER_CENTURY;
}

// The minutes from 0h UTC of the day (Julian day `jd`, at its 0h) at which
// the place's meridian faces the sun, with the equation of time taken at
// `minutes` into the day.
double noon_minutes(double jd, double longitude, double minutes) {
    return 720.0 - 4.0 * longitude -
           sun_at(centuries(jd + minutes / MINUTES_PER_DAY)).equation_of_time;
}

// The hour angle (degrees) at which the sun's centre stands at `zenith` for a
// latitude and declination: NaN when it never does on that declination.
double hour_angle(double latitude, double declination, double zenith) {
    const double lat = radians(latitude);
    const double dec = radians(declination);
    return degrees(std::acos(std::cos(radians(zenith)) / (std::cos(lat) * std::cos(dec)) -
                             std::tan(lat) * std::tan(dec)));
}

// The minutes from 0h UTC of the day at which the sun crosses `zenith`, in the
// morning (`side` 1) or the evening (-1): NaN when it does not.
double crossing_minutes(const Place& place, double jd, double zenith, double side) {
    // The first estimate starts from the day's noon as the published
    // calculator's routine takes it: the equation of time at the noon of the
    // place's longitude alone, then again half a day before the noon that
    // gives (solar_noon takes it at the noon itself, which is better). The
    // second step takes the sun again at the first estimate, so that where
    // the noon was taken moves the crossing by a few microseconds at most;
    // taking it as the routine does keeps the crossings the same to the
    // millisecond as other implementations of it.
    const double first_noon =
        noon_minutes(jd, place.longitude, -MINUTES_PER_DAY * place.longitude / 360.0);
    const double noon = noon_minutes(jd, place.longitude, first_noon - MINUTES_PER_DAY / 2.0);
    double at = noon;
    for (int step = 0; step < 2; ++step) {
        const SunPlace sun = sun_at(centuries(jd + at / MINUTES_PER_DAY));
        const double angle = hour_angle(place.latitude, sun.declination, zenith);
        at = 720.0 - 4.0 * (place.longitude + side * angle) - sun.equation_of_time;
    }
    return at;
}

bool valid(const Place& place) {
    return std::abs(place.latitude) <= 90.0 && std::abs(place.longitude) <= 180.0 &&
           std::isfinite(place.elevation);
}

// The moment `minutes` after 0h UTC of `day`, to the millisecond below it;
// none for NaN.
std::optional<SolarTime> moment(std::chrono::sys_days day, double minutes) {
    if (!std::isfinite(minutes)) return std::nullopt;
    const auto ms = static_cast<std::chrono::milliseconds::rep>(std::floor(minutes * 60000.0));
    return SolarTime{day} + std::chrono::milliseconds{ms};
}

}  // namespace

double horizon_dip(double elevation) {
    if (!(elevation > 0)) return 0.0;
    return degrees(std::acos(EARTH_RADIUS_KM / (EARTH_RADIUS_KM + elevation / 1000.0)));
}

SunCrossings sun_crossings(const Place& place, std::chrono::sys_days day, double zenith) {
    if (!valid(place) || !std::isfinite(zenith)) return {};
    const double jd = julian_day(day);
    return {moment(day, crossing_minutes(place, jd, zenith, 1.0)),
            moment(day, crossing_minutes(place, jd, zenith, -1.0))};
}

std::optional<SolarTime> solar_noon(const Place& place, std::chrono::sys_days day) {
    if (!valid(place)) return std::nullopt;
    const double jd = julian_day(day);
    // The equation of time is within 17 minutes of 0 and changes by less
    // than 1.3 seconds an hour: taken at the mean noon of the longitude, it
    // gives the transit within half a second; taken again there, within a
    // millisecond.
    double at = 720.0 - 4.0 * place.longitude;
    for (int step = 0; step < 2; ++step) at = noon_minutes(jd, place.longitude, at);
    return moment(day, at);
}

}  // namespace orv
