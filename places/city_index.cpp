/*
 * Writes the city list as sorted text and answers lookups from that text without parsing it whole.
 * write_city_index folds each name into a key and sorts by it; CityIndex::open checks the header
 * and keeps a view of the body; named searches the body by bytes and parses just the lines that
 * match. The search depends on the writer's byte order of keys, and on callers folding a name as
 * the writer did.
 */
#include "places/city_index.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <numeric>
#include <system_error>

#include "places/name_fold.h"

namespace orv::places {
namespace {

constexpr std::string_view MAGIC = "orvanel-cities";
constexpr std::size_t FIELDS = 9;

void append_number(std::string& out, double value) {
    char text[32];
    // Without a precision, to_chars gives the shortest text that reads back to the same double,
    // and 32 characters hold it for any double.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec == std::errc()) out.append(text, end);
}

// Tabs and line ends cannot stand in a field; the list's names hold none, but
// a name that did would shift the fields of its line.
std::string_view clean(std::string_view field) {
    // A bad field becomes empty as a whole, which lets the writer test names and keys with
    // empty().
    return field.find_first_of("\t\n") == std::string_view::npos ? field : std::string_view();
}

// The line of `body` that holds byte `at`, from its first byte to its '\n'.
std::string_view line_at(std::string_view body, std::size_t at) {
    // Searching from at - 1 makes a '\n' belong to the line it ends. In "ab\ncd\n", byte 2 gives
    // "ab" and byte 3 gives "cd". When nothing is found, npos + 1 wraps to 0, the start of the
    // first line. The view returned leaves the '\n' out.
    const std::size_t begin = at == 0 ? 0 : body.rfind('\n', at - 1) + 1;
    const std::size_t end = body.find('\n', begin);
    return body.substr(begin, end - begin);
}

std::string_view key_of(std::string_view line) {
    return line.substr(0, line.find('\t'));
}

template <typename T>
bool number(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must fill the whole field: "12x" and an empty field both fail.
    return ec == std::errc() && end == text.data() + text.size();
}

std::optional<City> city_of(std::string_view line) {
    std::string_view fields[FIELDS];
    for (std::size_t i = 0; i < FIELDS; ++i) {
        const std::size_t tab = line.find('\t');
        // Each of the first eight fields must end in a tab and the ninth must not, so a line with
        // too few or too many fields is refused.
        if ((tab == std::string_view::npos) != (i == FIELDS - 1)) return std::nullopt;
        fields[i] = line.substr(0, tab);
        if (tab != std::string_view::npos) line.remove_prefix(tab + 1);
    }
    City city;
    city.name = fields[1];
    city.state = fields[2];
    city.country = fields[3];
    city.country_code = fields[4];
    city.zone = fields[5];
    // The ranges are tested as negated conditions so that a coordinate that reads as NaN, which
    // fails every comparison, is refused too.
    if (city.name.empty() || city.zone.empty() || !number(fields[6], city.latitude) ||
        !number(fields[7], city.longitude) || !number(fields[8], city.population) ||
        !(city.latitude >= -90 && city.latitude <= 90) ||
        !(city.longitude >= -180 && city.longitude <= 180)) {
        return std::nullopt;
    }
    return city;
}

}  // namespace

std::string write_city_index(const std::vector<City>& cities, std::string_view stamp) {
    std::vector<std::string> keys;
    keys.reserve(cities.size());
    for (const City& city : cities) keys.push_back(fold_name(city.name));
    // Positions are sorted instead of cities, so that each key, folded once, stays paired with its
    // city.
    std::vector<std::size_t> order(cities.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::string body;
    for (const std::size_t i : order) {
        const City& city = cities[i];
        // A city whose name or key is empty or would break its line is left out; the other text
        // fields are merely written empty.
        if (clean(keys[i]).empty() || clean(city.name).empty()) continue;
        for (const std::string_view field :
             {std::string_view(keys[i]), std::string_view(city.name), clean(city.state),
              clean(city.country), clean(city.country_code), clean(city.zone)}) {
            body += field;
            body += '\t';
        }
        append_number(body, city.latitude);
        body += '\t';
        append_number(body, city.longitude);
        body += '\t';
        body += std::to_string(city.population);
        body += '\n';
    }
    std::string text(MAGIC);
    text += '\t' + std::to_string(CITY_INDEX_VERSION) + '\t' + std::string(clean(stamp)) + '\t' +
            std::to_string(body.size()) + '\n';
    return text + body;
}

std::optional<CityIndex> CityIndex::open(std::string_view text, std::string_view stamp) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    // The tab at the end makes the stamp match in full: a stamp "12" does not accept a header that
    // carries "123".
    const std::string expected = std::string(MAGIC) + '\t' + std::to_string(CITY_INDEX_VERSION) +
                                 '\t' + std::string(stamp) + '\t';
    const std::string_view header = text.substr(0, end);
    const std::string_view body = text.substr(end + 1);
    std::size_t bytes = 0;
    // The byte count catches a body cut short or lengthened. The last '\n' matters because line_at
    // and the steps of one past each line rely on it.
    if (clean(stamp).empty() || !header.starts_with(expected) ||
        !number(header.substr(expected.size()), bytes) || bytes != body.size() ||
        (!body.empty() && body.back() != '\n')) {
        return std::nullopt;
    }
    return CityIndex(body);
}

std::optional<std::vector<City>> CityIndex::named(std::string_view folded) const {
    // The first line whose key is not less than `folded`: `low` is always the
    // start of a line and every line before it has a smaller key; no line
    // from `high` on has. The line that holds the middle byte begins at or
    // after `low`, so each step moves one bound past it.
    std::size_t low = 0, high = body_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::string_view line = line_at(body_, middle);
        const std::size_t begin = static_cast<std::size_t>(line.data() - body_.data());
        if (key_of(line) < folded) {
            // The extra one steps over the '\n', so the bound lands on the start of the next line
            // or on the end of the body.
            low = begin + line.size() + 1;
        } else {
            // `begin` is at most `middle`, which is below `high`, so the range shrinks here as
            // well and the loop ends.
            high = begin;
        }
    }
    std::vector<City> found;
    for (std::size_t at = low; at < body_.size();) {
        const std::string_view line = line_at(body_, at);
        // Equal keys stand together, so the first different key ends the run. A name that is not
        // there gives an empty vector, not nullopt.
        if (key_of(line) != folded) break;
        std::optional<City> city = city_of(line);
        if (!city) return std::nullopt;
        found.push_back(std::move(*city));
        at += line.size() + 1;
    }
    return found;
}

std::optional<std::vector<City>> CityIndex::all() const {
    std::vector<City> cities;
    for (std::size_t at = 0; at < body_.size();) {
        const std::string_view line = line_at(body_, at);
        std::optional<City> city = city_of(line);
        if (!city) return std::nullopt;
        cities.push_back(std::move(*city));
        at += line.size() + 1;
    }
    return cities;
}

}  // namespace orv::places
