#include "places/city_sources.h"

#include <dlfcn.h>
#include <geonames.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "places/city_aliases.h"
#include "places/name_fold.h"

namespace orv::places {
namespace {

constexpr std::string_view ZONEINFO = "/usr/share/zoneinfo";

std::vector<std::string_view> split(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t at = line.find(separator);
        fields.push_back(line.substr(0, at));
        if (at == std::string_view::npos) break;
        line.remove_prefix(at + 1);
    }
    return fields;
}

std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines = split(text, '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// One of ISO 6709's signed coordinates of zone.tab: +DDMM, +DDMMSS (latitude,
// 2 digits of degrees) or +DDDMM, +DDDMMSS (longitude, 3).
bool parse_angle(std::string_view text, std::size_t degree_digits, double& out) {
    if (text.size() != 1 + degree_digits + 2 && text.size() != 1 + degree_digits + 4) return false;
    if (text[0] != '+' && text[0] != '-') return false;
    int parts[3] = {0, 0, 0};
    std::size_t at = 1;
    for (int p = 0; at < text.size(); ++p) {
        const std::size_t width = p == 0 ? degree_digits : 2;
        for (std::size_t i = 0; i < width; ++i, ++at) {
            if (text[at] < '0' || text[at] > '9') return false;
            parts[p] = parts[p] * 10 + (text[at] - '0');
        }
    }
    if (parts[1] > 59 || parts[2] > 59) return false;
    out = (parts[0] + parts[1] / 60.0 + parts[2] / 3600.0) * (text[0] == '-' ? -1 : 1);
    return true;
}

bool parse_coordinates(std::string_view text, double& latitude, double& longitude) {
    const std::size_t sign = text.find_first_of("+-", 1);
    if (sign == std::string_view::npos) return false;
    return parse_angle(text.substr(0, sign), 2, latitude) &&
           parse_angle(text.substr(sign), 3, longitude);
}

Result<std::string> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{"cannot read " + path};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return Error{"cannot read " + path};
    return text.str();
}

template <typename F>
bool resolve(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(::dlsym(library, name));
    return out != nullptr;
}

std::string text_of(const char* text) {
    return text ? std::string(text) : std::string();
}

}  // namespace

Result<std::vector<City>> parse_zone_tab(std::string_view zone_tab, std::string_view iso3166_tab) {
    std::vector<std::pair<std::string, std::string>> countries;
    for (const std::string_view line : lines_of(iso3166_tab)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string_view> fields = split(line, '\t');
        if (fields.size() >= 2) countries.emplace_back(fields[0], fields[1]);
    }
    const auto country_name = [&](std::string_view code) {
        for (const auto& [c, name] : countries) {
            if (c == code) return name;
        }
        return std::string();
    };
    std::vector<City> cities;
    std::size_t number = 0;
    for (const std::string_view line : lines_of(zone_tab)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string_view> fields = split(line, '\t');
        City city;
        if (fields.size() < 3 || fields[0].size() != 2 ||
            !parse_coordinates(fields[1], city.latitude, city.longitude) || fields[2].empty()) {
            return Error{"zone.tab:" + std::to_string(number) + ": not a zone's line"};
        }
        city.zone = std::string(fields[2]);
        city.name = city.zone.substr(city.zone.rfind('/') + 1);
        for (char& c : city.name) {
            if (c == '_') c = ' ';
        }
        city.country_code = std::string(fields[0]);
        city.country = country_name(fields[0]);
        cities.push_back(std::move(city));
    }
    return cities;
}

std::vector<City> merge_cities(std::vector<City> base, const std::vector<City>& extra) {
    std::set<std::pair<std::string, std::string>> held;
    for (const City& city : base) held.emplace(fold_name(city.name), city.country_code);
    for (const City& city : extra) {
        if (held.emplace(fold_name(city.name), city.country_code).second) base.push_back(city);
    }
    return base;
}

Result<std::vector<City>> load_geonames() {
    // The library's names are its English ones: it translates them with
    // g_dgettext, which leaves a string as it is in a program (such as ours)
    // that has no translation of its own for the locale.
    // The library stays loaded for the program's life (the list is read once):
    // what it and glib keep in their own variables would be left unreachable
    // by unloading them.
    void* const handle = ::dlopen(ORV_GEONAMES_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        return Error{std::string("the city list cannot be loaded: ") +
                     (why ? why : ORV_GEONAMES_SONAME)};
    }
    decltype(&geonames_get_n_cities) count = nullptr;
    decltype(&geonames_get_city) get = nullptr;
    decltype(&geonames_city_free) release = nullptr;
    decltype(&geonames_city_get_name) name = nullptr;
    decltype(&geonames_city_get_state) state = nullptr;
    decltype(&geonames_city_get_country) country = nullptr;
    decltype(&geonames_city_get_country_code) code = nullptr;
    decltype(&geonames_city_get_timezone) zone = nullptr;
    decltype(&geonames_city_get_latitude) latitude = nullptr;
    decltype(&geonames_city_get_longitude) longitude = nullptr;
    decltype(&geonames_city_get_population) population = nullptr;
    if (!resolve(handle, "geonames_get_n_cities", count) ||
        !resolve(handle, "geonames_get_city", get) ||
        !resolve(handle, "geonames_city_free", release) ||
        !resolve(handle, "geonames_city_get_name", name) ||
        !resolve(handle, "geonames_city_get_state", state) ||
        !resolve(handle, "geonames_city_get_country", country) ||
        !resolve(handle, "geonames_city_get_country_code", code) ||
        !resolve(handle, "geonames_city_get_timezone", zone) ||
        !resolve(handle, "geonames_city_get_latitude", latitude) ||
        !resolve(handle, "geonames_city_get_longitude", longitude) ||
        !resolve(handle, "geonames_city_get_population", population)) {
        return Error{std::string("the city list cannot be read: ") + ORV_GEONAMES_SONAME +
                     " lacks a function of its interface"};
    }
    std::vector<City> cities;
    const int n = count();
    cities.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) {
        GeonamesCity* entry = get(i);
        if (entry == nullptr) continue;
        City city;
        city.name = text_of(name(entry));
        city.state = text_of(state(entry));
        city.country = text_of(country(entry));
        city.country_code = text_of(code(entry));
        city.zone = text_of(zone(entry));
        city.latitude = latitude(entry);
        city.longitude = longitude(entry);
        city.population = population(entry);
        release(entry);
        cities.push_back(std::move(city));
    }
    return cities;
}

Result<std::vector<City>> load_zone_cities(std::string_view directory) {
    const std::string dir(directory);
    const Result<std::string> zone_tab = read_file(dir + "/zone.tab");
    if (!zone_tab) return Error{zone_tab.error()};
    const Result<std::string> iso3166 = read_file(dir + "/iso3166.tab");
    if (!iso3166) return Error{iso3166.error()};
    Result<std::vector<City>> cities = parse_zone_tab(*zone_tab, *iso3166);
    if (!cities) return Error{dir + "/" + cities.error()};
    return cities;
}

Result<const CityList*> system_city_list() {
    static const Result<std::unique_ptr<CityList>> list =
        []() -> Result<std::unique_ptr<CityList>> {
        Result<std::vector<City>> geonames = load_geonames();
        if (!geonames) return Error{geonames.error()};
        const Result<std::vector<City>> zones = load_zone_cities(ZONEINFO);
        if (!zones) return Error{zones.error()};
        return std::make_unique<CityList>(merge_cities(std::move(*geonames), *zones),
                                          city_aliases());
    }();
    if (!list) return Error{list.error()};
    return list->get();
}

Result<CityMatch> find_city(std::string_view query) {
    const Result<const CityList*> list = system_city_list();
    if (!list) return Error{list.error()};
    return (*list)->find(query);
}

Result<Place> resolve_city(std::string_view query) {
    const Result<CityMatch> match = find_city(query);
    if (!match) return Error{match.error()};
    return place_of(*match);
}

}  // namespace orv::places
