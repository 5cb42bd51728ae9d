// Cities found by name: the list of cities (places/city_sources.h loads the
// system's), our table of other spellings (places/city_aliases.h), and the
// rules by which a name given by a person picks one of them. Pure: the list
// is given.
//
// A name is written NAME or NAME, QUALIFIER[, QUALIFIER...]: each qualifier
// is the city's state (or province, district: as the list names it, or
// without the word of its kind, "Maine" for "State of Maine", "Central" for
// "Central District"), its country's name or its country's ISO 3166 code, so
// "Portland, Oregon", "Portland, US" and "Portland, Oregon, US" all name
// Portland in Oregon. Names and qualifiers
// are compared folded (places/name_fold.h): case, marks, apostrophes and
// dashes do not count.
//
// A name resolves, in this order:
//  1. through the alias table, when it holds the name and the city it stands
//     for fits the qualifiers;
//  2. to the one city of the list of that name that fits the qualifiers;
//  3. when several fit, to the most populous of them if it has at least
//     DOMINANT_FACTOR times the people of each other one ("London" is the
//     one in England, not the one in Ontario);
//  4. else it is ambiguous: the error lists the candidates with their states
//     and countries. A name the list does not hold gives an error with the
//     nearest names it does hold.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "places/place.h"
#include "print/writer/result.h"

namespace orv::places {

struct City {
    std::string name;          // as the source writes it: "Petah Tikva", "Bogotá"
    std::string state;         // state, province or district; may be empty
    std::string country;       // the country's name
    std::string country_code;  // ISO 3166 alpha-2
    std::string zone;          // IANA zone
    double latitude = 0;
    double longitude = 0;
    uint32_t population = 0;  // 0 where the source gives none
};

// What an entry of the alias table says of its spelling.
enum class AliasKind {
    spelling,   // another name of the same city ("Akko" for Acre)
    preferred,  // the city meant when several of the list bear the name
    nearby,     // a town the list lacks, taken at the list's city it lies in or beside
    region,     // a region, taken at its principal city
};

struct CityAlias {
    std::string_view spelling;  // as people write it (compared folded)
    AliasKind kind;
    std::string_view name;     // the list's name of the city it stands for
    std::string_view country;  // that city's country code
    std::string_view state;    // its state, where its country has several of the name
    std::string_view zone;     // the clock the place keeps, where it is not the city's
};

// A city found, and the alias entry it was found through (null when found
// by its own name).
struct CityMatch {
    const City* city = nullptr;
    const CityAlias* alias = nullptr;
};

inline constexpr uint32_t DOMINANT_FACTOR = 10;

class CityList {
public:
    // The aliases must outlive the list. An alias whose city is not in the
    // list (or is there more than once) makes its spelling an error naming
    // the entry.
    CityList(std::vector<City> cities, std::span<const CityAlias> aliases);

    // The city a name given by a person means, as the rules above say; the
    // errors are one line.
    Result<CityMatch> find(std::string_view query) const;

    const std::vector<City>& cities() const { return cities_; }

    // The city an alias entry stands for; null when the list has not exactly
    // one city of its name, country and state.
    const City* alias_city(const CityAlias& alias) const;

private:
    std::string nearest_names(const std::string& folded) const;

    std::vector<City> cities_;
    std::span<const CityAlias> aliases_;
    std::unordered_map<std::string, std::vector<uint32_t>> by_name_;  // folded name -> cities
    std::unordered_map<std::string, std::size_t> alias_by_name_;      // folded spelling -> alias
    std::vector<const City*> alias_cities_;                           // by alias
};

// The place a match names: the city's, with the name, clock and country the
// alias gives it.
Place place_of(const CityMatch& match);

}  // namespace orv::places
