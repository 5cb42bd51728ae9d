#include "places/city_sources.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <geonames.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "places/city_aliases.h"
#include "places/city_index.h"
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

// What the list is made from, as one line: each source's path, size and
// time of change. An index made from other sources (libgeonames or tzdata
// upgraded) is of another stamp; nullopt when a source cannot be found.
std::optional<std::string> sources_stamp() {
    std::string stamp;
    for (const std::string& path :
         {std::string(ORV_GEONAMES_PATH), std::string(ZONEINFO) + "/zone.tab",
          std::string(ZONEINFO) + "/iso3166.tab"}) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) return std::nullopt;
        if (!stamp.empty()) stamp += ' ';
        stamp += path + ':' + std::to_string(info.st_size) + ':' +
                 std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec);
    }
    return stamp;
}

// The index's directory: the user's cache directory ($XDG_CACHE_HOME, or
// ~/.cache where it is unset or not an absolute path, as the XDG base
// directories say) and ours in it.
std::optional<std::string> index_directory() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/orvanel";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/orvanel";
    return std::nullopt;
}

constexpr std::string_view INDEX_FILE = "/cities";

// The index written for the next runs, by way of a temporary file renamed
// over the old one, so that a run never reads half of one. A cache that
// cannot be written is no error: the next run reads the sources again.
void keep_index(const std::vector<City>& cities, const std::string& stamp) {
    const std::optional<std::string> directory = index_directory();
    if (!directory) return;
    const std::string parent = directory->substr(0, directory->rfind('/'));
    ::mkdir(parent.c_str(), 0700);
    if (::mkdir(directory->c_str(), 0700) != 0 && errno != EEXIST) return;
    std::string temporary = *directory + "/cities.XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return;
    const std::string text = write_city_index(cities, stamp);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool whole = ::fchmod(fd, 0644) == 0 && ::close(fd) == 0 && written == text.size();
    if (!whole ||
        ::rename(temporary.c_str(), (*directory + std::string(INDEX_FILE)).c_str()) != 0) {
        ::unlink(temporary.c_str());
    }
}

// A file mapped for reading, for the life of the object: the index is read
// in place, a few of its lines of a run, without a copy of its megabytes.
class MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
            void* const at = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ,
                                    MAP_PRIVATE, fd, 0);
            if (at != MAP_FAILED) {
                text_ = std::string_view(static_cast<const char*>(at),
                                         static_cast<std::size_t>(info.st_size));
            }
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (!text_.empty()) ::munmap(const_cast<char*>(text_.data()), text_.size());
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view text() const { return text_; }

private:
    std::string_view text_;
};

std::vector<City> with_towns(std::vector<City> cities) {
    return merge_cities(std::move(cities), added_towns());
}

// The place a name means, found in the index when there is a current one:
// the cities of its name and of the alias it is, which are all the cities
// the rules of the list look at for a name that is in it. nullopt when the
// index cannot answer (none, not current, or no city of that name, whose
// error lists the nearest names of the whole list).
std::optional<Result<Place>> resolve_from_index(std::string_view query) {
    const std::optional<std::string> stamp = sources_stamp();
    const std::optional<std::string> directory = index_directory();
    if (!stamp || !directory) return std::nullopt;
    const MappedFile file(*directory + std::string(INDEX_FILE));
    const std::optional<CityIndex> index = CityIndex::open(file.text(), *stamp);
    if (!index) return std::nullopt;

    std::string_view name = query.substr(0, query.find(','));
    const std::size_t first = name.find_first_not_of(" \t");
    name = first == std::string_view::npos ? std::string_view() : name.substr(first);
    const std::string folded = fold_name(name.substr(0, name.find_last_not_of(" \t") + 1));
    std::vector<std::string> keys{folded};
    for (const CityAlias& alias : city_aliases()) {
        if (fold_name(alias.spelling) == folded && fold_name(alias.name) != folded) {
            keys.push_back(fold_name(alias.name));
        }
    }
    std::vector<City> cities;
    for (const std::string& key : keys) {
        std::optional<std::vector<City>> named = index->named(key);
        if (!named) return std::nullopt;
        cities.insert(cities.end(), named->begin(), named->end());
    }
    std::vector<City> towns;
    for (const City& town : added_towns()) {
        if (std::find(keys.begin(), keys.end(), fold_name(town.name)) != keys.end()) {
            towns.push_back(town);
        }
    }
    const CityList list(merge_cities(std::move(cities), towns), city_aliases());
    const Result<CityMatch> match = list.find(query);
    if (!match) {
        const bool named =
            std::any_of(list.cities().begin(), list.cities().end(),
                        [&](const City& city) { return fold_name(city.name) == folded; });
        if (!named) return std::nullopt;
        return Result<Place>(Error{match.error()});
    }
    return Result<Place>(place_of(*match));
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
    // The library is a recommended package, not a dependency. Without it
    // no city is found by name, not even those of zone.tab or our towns: a
    // name would otherwise mean one city here and another where the full
    // list is installed. The error names the package, and the loader's
    // reason when it is not simply that the library is absent.
    if (handle == nullptr) {
        const char* why = ::dlerror();
        const std::string reason = why ? why : "";
        return Error{"a city by name needs " ORV_GEONAMES_PACKAGE
                     ": apt install " ORV_GEONAMES_PACKAGE
                     ", or give the place by latitude, longitude and zone" +
                     (reason.empty() || reason.find("No such file") != std::string::npos
                          ? std::string()
                          : " (" + reason + ")")};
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
        // The stamp is taken before the sources are read: a source changed
        // while they are read makes an index of the older stamp, which the
        // next run reads again.
        const std::optional<std::string> stamp = sources_stamp();
        Result<std::vector<City>> geonames = load_geonames();
        if (!geonames) return Error{geonames.error()};
        const Result<std::vector<City>> zones = load_zone_cities(ZONEINFO);
        if (!zones) return Error{zones.error()};
        std::vector<City> cities = merge_cities(std::move(*geonames), *zones);
        if (stamp) keep_index(cities, *stamp);
        return std::make_unique<CityList>(with_towns(std::move(cities)), city_aliases());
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
    if (std::optional<Result<Place>> found = resolve_from_index(query)) return std::move(*found);
    const Result<CityMatch> match = find_city(query);
    if (!match) return Error{match.error()};
    return place_of(*match);
}

}  // namespace orv::places
