/*
 * Reads the KEY = VALUE text of a place's configuration into a ConfiguredPlace. The first pass
 * only splits lines and notes each key's value with its line number; checks between keys wait
 * until the whole text is read, so settings may come in any order. The place then comes either
 * from the city resolver or from lat, lon and tz. The first fault found ends the reading with an
 * error.
 */
#include "places/place_config.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "places/zone.h"

namespace orv::places {
namespace {

// The positions here are the indexes into `settings` in parse_place_config, from city at 0 to
// israel at 5. A key added or moved must be changed there too, and in the message for an unknown
// key.
constexpr std::array<std::string_view, 6> KEYS = {"city", "lat",       "lon",
                                                  "tz",   "elevation", "israel"};

// '\r' is trimmed so that lines ending in CR LF read like the others. The result is a view into
// the given text, not a copy.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The value points into the configuration text, so a Setting must not outlive it.
struct Setting {
    std::size_t line = 0;  // 0 when not given
    std::string_view value;
    bool given() const { return line != 0; }
};

}  // namespace

Result<std::optional<ConfiguredPlace>> parse_place_config(std::string_view text,
                                                          std::string_view file,
                                                          const CityResolver& resolve) {
    std::array<Setting, KEYS.size()> settings{};
    const auto at = [&](std::size_t line, const std::string& what) {
        return Error{std::string(file) + ":" + std::to_string(line) + ": " + what};
    };
    std::size_t number = 0;
    while (!text.empty()) {
        // Counted before blank lines and comments are skipped, so errors carry the line's real
        // number in the file, from 1.
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // A last line without a newline needs its own case: npos + 1 wraps to 0, which would
        // remove nothing and repeat the line forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        // The first '=' splits the line, and later ones stay in the value. So does a '#' after the
        // value, since comments are known only by a line's first character.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return at(number, "not a KEY = VALUE line");
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        std::size_t k = 0;
        while (k < KEYS.size() && KEYS[k] != key) ++k;
        if (k == KEYS.size()) {
            return at(number, "unknown key '" + std::string(key) +
                                  "' (the keys are city, lat, lon, tz, elevation, israel)");
        }
        if (settings[k].given()) {
            return at(number, quoted(key) + " is set again (first on line " +
                                  std::to_string(settings[k].line) + ")");
        }
        if (value.empty()) return at(number, quoted(key) + " has no value");
        settings[k] = {number, value};
    }
    const Setting& city = settings[0];
    const Setting& lat = settings[1];
    const Setting& lon = settings[2];
    const Setting& tz = settings[3];
    const Setting& elevation = settings[4];
    const Setting& israel = settings[5];

    const bool any =
        std::any_of(settings.begin(), settings.end(), [](const Setting& s) { return s.given(); });
    if (!any) return std::optional<ConfiguredPlace>{};

    std::optional<bool> observance;
    if (israel.given()) {
        if (israel.value == "yes") {
            observance = true;
        } else if (israel.value == "no") {
            observance = false;
        } else {
            return at(israel.line,
                      "israel '" + std::string(israel.value) + "' is neither yes nor no");
        }
    }
    double metres = 0;
    if (elevation.given()) {
        const Result<double> value = elevation_from_text(elevation.value);
        if (!value) return at(elevation.line, value.error());
        metres = *value;
    }

    Place place;
    if (city.given()) {
        for (const Setting* s : {&lat, &lon, &tz}) {
            if (s->given()) {
                // `s` points into `settings`, so its distance from the start is also its index in
                // KEYS: 3 for tz.
                return at(s->line, quoted(KEYS[static_cast<std::size_t>(s - settings.data())]) +
                                       " with 'city' on line " + std::to_string(city.line) +
                                       ": give a city or lat, lon and tz, not both");
            }
        }
        const Result<Place> found = resolve(city.value);
        if (!found) return at(city.line, found.error());
        place = *found;
        // This replaces the elevation the resolver gave, even when the file sets none; it is then
        // 0.
        place.elevation = metres;
    } else if (lat.given() || lon.given() || tz.given()) {
        // One of the three is given here, so tz is the one left when lat and lon are not. The
        // choice follows this order, not the order of lines.
        const Setting& first = lat.given() ? lat : lon.given() ? lon : tz;
        std::string missing;
        int count = 0;
        for (const auto& [s, key] :
             {std::pair{&lat, "lat"}, std::pair{&lon, "lon"}, std::pair{&tz, "tz"}}) {
            if (s->given()) continue;
            // With only lat given, this builds "'lon' and 'tz'" and count ends at 2, which picks
            // "are" below.
            missing += std::string(count++ ? " and " : "") + "'" + key + "'";
        }
        if (count) {
            return at(first.line,
                      missing + (count == 1 ? " is" : " are") + " not given, and no city");
        }
        // Each value is checked here first so that its error carries its own line; an error from
        // place_from_coordinates could not be traced to one.
        const Result<double> latitude = latitude_from_text(lat.value);
        if (!latitude) return at(lat.line, latitude.error());
        const Result<double> longitude = longitude_from_text(lon.value);
        if (!longitude) return at(lon.line, longitude.error());
        const Result<Zone> zone = find_zone(tz.value);
        if (!zone) return at(tz.line, zone.error());
        const Result<Place> made = place_from_coordinates(*latitude, *longitude, tz.value, metres);
        if (!made) return at(lat.line, made.error());
        place = *made;
    } else {
        // Reached when only elevation or israel is set, so there is no single line to name.
        return Error{std::string(file) + ": no place is set: give a city, or lat, lon and tz"};
    }
    // The file's israel setting travels beside the place: "israel = no" leaves place.in_israel as
    // it was.
    return std::optional<ConfiguredPlace>{ConfiguredPlace{std::move(place), observance}};
}

std::optional<std::string> place_file_path(const ConfigEnvironment& environment) {
    return config::config_file_path(environment, "place");
}

}  // namespace orv::places
