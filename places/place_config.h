// The place set in the configuration file, $XDG_CONFIG_HOME/orvanel/place
// (~/.config/orvanel/place when XDG_CONFIG_HOME is unset, empty or not an
// absolute path). A file such as
//
//     # Where the times of day are reckoned.
//     city = Portland, Oregon
//     elevation = 15
//
// or
//
//     lat = 45.5234
//     lon = -122.6762
//     tz = America/Los_Angeles
//     israel = no
//
// holds one setting a line as KEY = VALUE (spaces around either do not
// count), blank lines, and comment lines whose first character that is not
// a space is '#'. The keys, each at most once:
//   city       a city, as places/city_list.h reads names ("Portland, Oregon")
//   lat, lon   degrees, north and east positive: with tz, instead of a city
//   tz         the IANA zone of the place given by lat and lon
//   elevation  metres above sea level; 0 when not given
//   israel     yes or no: whether the Israel observance is kept there; when
//              not given, the caller takes it from whether the place is in
//              Israel
// A file with no setting sets no place. Any fault is an error
// "FILE:LINE: what is wrong" (or "FILE: ..." for what no one line holds),
// and then nothing of the file is taken.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/config_path.h"
#include "places/place.h"
#include "print/writer/result.h"

namespace orv::places {

struct ConfiguredPlace {
    Place place;
    // What the file's "israel" says; absent when the file does not say.
    std::optional<bool> israel;
};

// The place a city name means (resolve_city on the system's list, or a
// test's own list).
using CityResolver = std::function<Result<Place>(std::string_view)>;

// The configuration's text, read: nullopt when it has no setting. `file` is
// the name its errors begin with.
Result<std::optional<ConfiguredPlace>> parse_place_config(std::string_view text,
                                                          std::string_view file,
                                                          const CityResolver& resolve);

using ConfigEnvironment = config::ConfigEnvironment;

// This process's XDG_CONFIG_HOME and HOME.
ConfigEnvironment process_environment();

// The whole text of the configuration file at `path`: nullopt when there is
// no such file; an error "PATH: cannot be read: REASON" when it exists but
// cannot be read (a directory, no permission).
Result<std::optional<std::string>> read_config_file(const std::string& path);

// The configuration file's path in that environment; nullopt when neither
// variable gives a directory.
std::optional<std::string> place_file_path(const ConfigEnvironment& environment);

// The configured place: nullopt when there is no such file, or it sets
// nothing. A file that exists but cannot be read is an error naming it.
// Cities resolve on the system's list.
Result<std::optional<ConfiguredPlace>> configured_place(const ConfigEnvironment& environment);

}  // namespace orv::places
