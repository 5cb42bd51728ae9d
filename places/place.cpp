/*
 * Turns coordinates, given as numbers or as text, into a checked Place, and decides what counts as
 * Israel. Text goes through parse_decimal and a range check; place_from_coordinates then checks
 * the numbers again, looks up the zone and fills in the Place. The first failing check ends the
 * work with its error.
 */
#include "places/place.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "places/zone.h"

namespace orv::places {
namespace {

// The value may not have been checked yet: a huge double has hundreds of digits under %.4f, and
// snprintf cuts them to the 31 characters that fit.
std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// Both ends belong to the range. The text in `shown` is separate, so a change to low or high must
// be made there too.
struct Range {
    const char* what;
    double low;
    double high;
    const char* shown;
};

constexpr Range LATITUDE{"latitude", -90, 90, "-90..90 degrees"};
constexpr Range LONGITUDE{"longitude", -180, 180, "-180..180 degrees"};
constexpr Range ELEVATION{"elevation", -500, 9000, "-500..9000 metres"};

Result<double> in_range(double value, const Range& range, const std::string& shown) {
    // NaN compares false with both bounds, so without isfinite it would pass as in range.
    if (!std::isfinite(value) || value < range.low || value > range.high) {
        return Error{std::string(range.what) + " " + shown + " is not within " + range.shown};
    }
    return value;
}

Result<double> from_text(std::string_view text, const Range& range) {
    const std::optional<double> value = parse_decimal(text);
    const std::string shown = quoted(text) + "";
    if (!value) return Error{std::string(range.what) + " " + shown + " is not a decimal number"};
    return in_range(*value, range, shown);
}

}  // namespace

bool is_israel_zone(std::string_view zone) {
    return zone == "Asia/Jerusalem" || zone == "Asia/Tel_Aviv" || zone == "Israel";
}

bool in_israel(std::string_view country, std::string_view zone) {
    return country == "IL" || is_israel_zone(zone);
}

Result<Place> place_from_coordinates(double latitude, double longitude, std::string_view zone,
                                     double elevation) {
    for (const auto& [value, range] :
         {std::pair{latitude, LATITUDE}, std::pair{longitude, LONGITUDE},
          std::pair{elevation, ELEVATION}}) {
        const Result<double> checked = in_range(value, range, number_text(value));
        if (!checked) return Error{checked.error()};
    }
    const Result<Zone> found = find_zone(zone);
    if (!found) return Error{found.error()};
    Place place;
    // Four decimals are for the name only; the fields below keep the numbers as passed.
    place.name = number_text(latitude) + ", " + number_text(longitude);
    place.full_name = place.name + " (" + std::string(zone) + ")";
    place.latitude = latitude;
    place.longitude = longitude;
    place.elevation = elevation;
    place.zone = std::string(zone);
    // The country is not set for coordinates, so the zone decides: Asia/Tel_Aviv gives true.
    place.in_israel = in_israel("", zone);
    return place;
}

Result<double> latitude_from_text(std::string_view text) {
    return from_text(text, LATITUDE);
}

Result<double> longitude_from_text(std::string_view text) {
    return from_text(text, LONGITUDE);
}

Result<double> elevation_from_text(std::string_view text) {
    return from_text(text, ELEVATION);
}

std::optional<double> parse_decimal(std::string_view text) {
    std::string_view number = text;
    // std::from_chars refuses a leading '+', so "+5" must reach it as "5".
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    const std::string_view digits =
        !number.empty() && number.front() == '-' ? number.substr(1) : number;
    bool any_digit = false;
    bool point = false;
    // std::from_chars alone would also take "1e2", "inf" and "nan"; this scan stops them.
    for (const char c : digits) {
        if (c >= '0' && c <= '9') {
            any_digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!any_digit) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A number too large for a double, such as 1 with 400 zeros, passes the scan but fails here.
    if (error != std::errc{} || end != number.data() + number.size()) return std::nullopt;
    return value;
}

Result<Place> place_from_text(std::string_view latitude, std::string_view longitude,
                              std::string_view zone, std::optional<std::string_view> elevation) {
    // Checking the text first lets a range error quote what was typed instead of a number rounded
    // to four decimals.
    const Result<double> lat = latitude_from_text(latitude);
    if (!lat) return Error{lat.error()};
    const Result<double> lon = longitude_from_text(longitude);
    if (!lon) return Error{lon.error()};
    double metres = 0;
    if (elevation) {
        const Result<double> elev = elevation_from_text(*elevation);
        if (!elev) return Error{elev.error()};
        metres = *elev;
    }
    return place_from_coordinates(*lat, *lon, zone, metres);
}

}  // namespace orv::places
