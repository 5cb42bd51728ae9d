/*
 * Finds the one city a person means by "NAME, QUALIFIER, ..." and turns it into a place. The
 * constructor indexes cities and aliases by folded name and ties each alias to its city once; find
 * then tries the alias, next the cities of that name, and picks one only when it is alone or far
 * larger than the rest. Otherwise it returns an error that lists candidates or near names.
 * place_of takes a successful match and applies what its alias changes. Pointers in a match refer
 * to the list's own cities and to the aliases given, so both must outlive it.
 */
#include "places/city_list.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "places/name_fold.h"

namespace orv::places {
namespace {

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The parts of "NAME, QUALIFIER, ...", each trimmed.
std::vector<std::string_view> split_query(std::string_view query) {
    std::vector<std::string_view> parts;
    // There is at least one part, even for an empty query, so find may take the front. "London,"
    // gives "London" and an empty part, which find reports.
    while (true) {
        const std::size_t comma = query.find(',');
        parts.push_back(trimmed(query.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        query.remove_prefix(comma + 1);
    }
    return parts;
}

// Whether a folded qualifier names a state: its name in full, or without the
// word of its kind that the source writes before or after it ("State of
// Maine", "Jerusalem District", "Kyiv Oblast").
bool names_state(const std::string& qualifier, const std::string& state) {
    if (state.empty()) return false;
    const std::string folded = fold_name(state);
    if (qualifier == folded) return true;
    // These words are compared with a folded name, so they must be written as fold_name leaves
    // them; the blank at the inner edge keeps a word from matching part of a longer one.
    static constexpr std::string_view BEFORE[] = {"state of ",    "province of ", "region of ",
                                                  "republic of ", "estado de ",   "estado do "};
    static constexpr std::string_view AFTER[] = {" district", " province",    " region",
                                                 " oblast",   " governorate", " municipality"};
    const std::string_view name = folded;
    for (const std::string_view word : BEFORE) {
        if (name.starts_with(word) && name.substr(word.size()) == qualifier) return true;
    }
    for (const std::string_view word : AFTER) {
        if (name.ends_with(word) && name.substr(0, name.size() - word.size()) == qualifier) {
            return true;
        }
    }
    return false;
}

bool fits(const City& city, const std::vector<std::string>& qualifiers) {
    // Every qualifier must fit, in any order, each by code, country or state. With no qualifiers
    // every city fits.
    return std::all_of(qualifiers.begin(), qualifiers.end(), [&](const std::string& q) {
        return q == fold_name(city.country_code) || q == fold_name(city.country) ||
               names_state(q, city.state);
    });
}

// "Springfield (Missouri, US)"
std::string describe(const City& city) {
    std::string text = city.name + " (";
    // A state of the same name as its city would only repeat it.
    if (!city.state.empty() && city.state != city.name) text += city.state + ", ";
    return text + city.country_code + ")";
}

std::string join_qualifiers(const std::vector<std::string_view>& parts) {
    std::string text;
    // Part 0 is the name itself, so the qualifiers start at 1.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (i > 1) text += ", ";
        text += parts[i];
    }
    return text;
}

constexpr std::size_t LISTED_CANDIDATES = 12;

}  // namespace

// alias_cities_ holds pointers into cities_, so cities_ must not grow, shrink or be reordered once
// this has run.
CityList::CityList(std::vector<City> cities, std::span<const CityAlias> aliases)
    : cities_(std::move(cities)), aliases_(aliases) {
    for (std::size_t i = 0; i < cities_.size(); ++i) {
        by_name_[fold_name(cities_[i].name)].push_back(static_cast<uint32_t>(i));
    }
    for (std::size_t i = 0; i < aliases_.size(); ++i) {
        alias_by_name_.emplace(fold_name(aliases_[i].spelling), i);
        const CityAlias& alias = aliases_[i];
        const City* found = nullptr;
        int count = 0;
        if (const auto it = by_name_.find(fold_name(alias.name)); it != by_name_.end()) {
            for (const uint32_t index : it->second) {
                const City& city = cities_[index];
                // The folded lookup only narrows the search; the name must then equal the list's
                // spelling exactly, accents included.
                if (city.name == alias.name && city.country_code == alias.country &&
                    (alias.state.empty() || city.state == alias.state)) {
                    found = &city;
                    ++count;
                }
            }
        }
        // One element is added for each alias, found or not, which keeps alias_cities_ in step
        // with aliases_. No match and several matches both give null, and find turns that into an
        // error instead of guessing.
        alias_cities_.push_back(count == 1 ? found : nullptr);
    }
}

const City* CityList::alias_city(const CityAlias& alias) const {
    for (std::size_t i = 0; i < aliases_.size(); ++i) {
        // The alias is known by its address, not its contents, so a copy of an entry gives null.
        if (&aliases_[i] == &alias) return alias_cities_[i];
    }
    return nullptr;
}

Result<CityMatch> CityList::find(std::string_view query) const {
    const std::vector<std::string_view> parts = split_query(query);
    const std::string_view name = parts.front();
    if (name.empty()) return Error{"no city name given in '" + std::string(query) + "'"};
    std::vector<std::string> qualifiers;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i].empty()) {
            return Error{quoted(query) + ": a comma with nothing after it"};
        }
        qualifiers.push_back(fold_name(parts[i]));
    }
    const std::string folded = fold_name(name);
    const std::string shown(name);

    // An alias goes before cities of the same name, but only while the qualifiers fit its city.
    // With "Portland" preferred for Oregon, "Portland" ends here, while "Portland, Maine" falls
    // through to the search by name.
    if (const auto it = alias_by_name_.find(folded); it != alias_by_name_.end()) {
        const CityAlias& alias = aliases_[it->second];
        const City* city = alias_cities_[it->second];
        if (city == nullptr) {
            return Error{"the city list holds no '" + std::string(alias.name) + "' in " +
                         std::string(alias.country) + ", which '" + shown + "' stands for"};
        }
        if (fits(*city, qualifiers)) return CityMatch{city, &alias};
    }

    const auto named = by_name_.find(folded);
    if (named == by_name_.end()) {
        const std::string near = nearest_names(folded);
        if (near.empty()) return Error{"no city named '" + shown + "', nor one of a name near it"};
        return Error{"no city named '" + shown + "'; the nearest names: " + near};
    }
    std::vector<const City*> candidates;
    for (const uint32_t index : named->second) {
        if (fits(cities_[index], qualifiers)) candidates.push_back(&cities_[index]);
    }
    // The largest comes first, which the test of dominance below needs; cities of equal population
    // keep the list's order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const City* a, const City* b) { return a->population > b->population; });
    // The name exists but no city of it fits, so the message shows where its cities are, up to the
    // limit, largest first.
    if (candidates.empty()) {
        std::vector<const City*> all;
        for (const uint32_t index : named->second) all.push_back(&cities_[index]);
        std::stable_sort(all.begin(), all.end(), [](const City* a, const City* b) {
            return a->population > b->population;
        });
        std::string where;
        for (std::size_t i = 0; i < all.size() && i < LISTED_CANDIDATES; ++i) {
            where += (i ? "; " : "") + describe(*all[i]);
        }
        return Error{"no city '" + shown + "' in " + join_qualifiers(parts) +
                     "; the cities of that name: " + where};
    }
    // A population of 0 is unknown or unusable for comparing, so it never dominates: 0 divided
    // would still be >= 0. Dividing the larger number, rather than multiplying the smaller, cannot
    // overflow. If the factor were 10, 950,000 would win over 95,000 but not over 95,001.
    if (candidates.size() == 1 ||
        (candidates[0]->population > 0 &&
         candidates[0]->population / DOMINANT_FACTOR >= candidates[1]->population)) {
        return CityMatch{candidates[0], nullptr};
    }
    std::string listed;
    for (std::size_t i = 0; i < candidates.size() && i < LISTED_CANDIDATES; ++i) {
        listed += (i ? "; " : "") + describe(*candidates[i]);
    }
    if (candidates.size() > LISTED_CANDIDATES) {
        listed += " and " + std::to_string(candidates.size() - LISTED_CANDIDATES) + " more";
    }
    const City& first = *candidates.front();
    // The hint extends the query as typed with the largest candidate's state, or its country code
    // when it has no state.
    const std::string example =
        std::string(query) + ", " + (first.state.empty() ? first.country_code : first.state);
    return Error{quoted(query) + " is the name of " + std::to_string(candidates.size()) +
                 " cities: " + listed + "; add the state or country, as '" + example + "'"};
}

std::string CityList::nearest_names(const std::string& folded) const {
    // Longer names are allowed more edits: 1 up to four bytes, 2 from five to nine, 3 from ten on.
    const std::size_t limit = std::min<std::size_t>(3, 1 + folded.size() / 5);
    struct Near {
        std::size_t distance;
        uint32_t population;
        std::string shown;
    };
    std::vector<Near> near;
    for (const auto& [key, indices] : by_name_) {
        const std::size_t d = edit_distance(folded, key, limit);
        if (d > limit) continue;
        // Cities that share a folded name give one suggestion, spelled and ranked as the most
        // populous of them.
        const City* most = &cities_[indices.front()];
        for (const uint32_t index : indices) {
            if (cities_[index].population > most->population) most = &cities_[index];
        }
        near.push_back({d, most->population, most->name});
    }
    for (const auto& [key, index] : alias_by_name_) {
        const std::size_t d = edit_distance(folded, key, limit);
        // With population 0 an alias ranks after the populated cities at the same distance.
        if (d <= limit) near.push_back({d, 0, std::string(aliases_[index].spelling)});
    }
    // Comparing the shown name last makes the order independent of how the maps are walked.
    std::sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.population != b.population) return a.population > b.population;
        return a.shown < b.shown;
    });
    std::vector<std::string> shown;
    for (const Near& n : near) {
        if (shown.size() == 5) break;
        // A name may come from both maps, as a preferred alias spelled like its city does, and
        // should use only one of the five places.
        if (std::find(shown.begin(), shown.end(), n.shown) == shown.end()) shown.push_back(n.shown);
    }
    std::string text;
    for (const std::string& name : shown) text += (text.empty() ? "" : ", ") + name;
    return text;
}

Place place_of(const CityMatch& match) {
    const City& city = *match.city;
    std::string where = city.name;
    if (!city.state.empty() && city.state != city.name) where += ", " + city.state;
    if (!city.country.empty()) where += ", " + city.country;
    Place place;
    const bool taken_at = match.alias != nullptr && (match.alias->kind == AliasKind::nearby ||
                                                     match.alias->kind == AliasKind::region);
    // Only these two kinds keep the name that was asked for, because the point belongs to another
    // place: "Stanford" becomes "Stanford, taken at Palo Alto, California" and the country. Other
    // aliases show the city's own name.
    if (taken_at) {
        place.name = std::string(match.alias->spelling);
        place.full_name = place.name + ", taken at " + where;
    } else {
        place.name = city.name;
        place.full_name = where;
    }
    place.latitude = city.latitude;
    place.longitude = city.longitude;
    // An alias may keep another clock than its city: Kiryat Arba takes Hebron's point but the zone
    // Asia/Jerusalem.
    place.zone = match.alias != nullptr && !match.alias->zone.empty()
                     ? std::string(match.alias->zone)
                     : city.zone;
    place.country = city.country_code;
    // This reads the country and the zone just chosen, so it must follow both, or an alias's own
    // zone would not count.
    place.in_israel = in_israel(place.country, place.zone);
    return place;
}

}  // namespace orv::places
