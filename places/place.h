// A place on the earth where the day's times are reckoned: where it is and
// which clock it keeps. A place comes from a city of the city list
// (places/city_list.h), from coordinates given on the command line, or from
// the configuration file (places/place_config.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "print/writer/result.h"

namespace orv::places {

struct Place {
    // What to call it: the city's name ("Jerusalem"), or the coordinates as
    // given for a place that has no name.
    std::string name;
    // The name with what tells it apart: "Portland, Oregon, United States of
    // America"; a town taken at a city beside it says so.
    std::string full_name;
    double latitude = 0;   // degrees, north positive, -90..90
    double longitude = 0;  // degrees, east positive, -180..180
    double elevation = 0;  // metres above sea level
    std::string zone;      // an IANA zone of the system's database
    std::string country;   // ISO 3166 alpha-2 code ("IL"); empty when not known
    // Whether the place lies in Israel: its country is Israel, or it keeps
    // Israel's clock (is_israel_zone). Where the Israel observance follows
    // from it, the caller decides.
    bool in_israel = false;
};

// Whether `zone` is Israel's clock: Asia/Jerusalem or one of the names the
// database keeps for it (Asia/Tel_Aviv, Israel).
bool is_israel_zone(std::string_view zone);

// Whether a place of that country and zone lies in Israel, as Place's
// in_israel says.
bool in_israel(std::string_view country, std::string_view zone);

// A place from coordinates, each checked: latitude -90..90, longitude
// -180..180 (finite numbers), elevation a finite number of metres from -500
// to 9000, the zone one of the database's. Its name is the coordinates as
// "31.7780, 35.2354". The errors name the value that is wrong.
Result<Place> place_from_coordinates(double latitude, double longitude, std::string_view zone,
                                     double elevation = 0);

// The same from the text of command-line options (--lat, --lon, --tz,
// --elevation): each number is a decimal number in full ("31.78", "-0.1278",
// "1e2" is refused), an absent elevation is 0.
Result<Place> place_from_text(std::string_view latitude, std::string_view longitude,
                              std::string_view zone,
                              std::optional<std::string_view> elevation = std::nullopt);

// Each value of a place from its text, checked as place_from_text checks it:
// the error names the value ("latitude '91' is not within -90..90 degrees").
Result<double> latitude_from_text(std::string_view text);
Result<double> longitude_from_text(std::string_view text);
Result<double> elevation_from_text(std::string_view text);

// A decimal number in full, as place_from_text reads one: an optional sign,
// digits with at most one point between or around them, nothing else.
std::optional<double> parse_decimal(std::string_view text);

}  // namespace orv::places
