// The city list kept as an index: one text of the list's cities sorted by
// their folded names, so that a name given by a person is found by a binary
// search of it, without reading the whole list through libgeonames (which
// costs more than a billion instructions a run). The index is written
// whenever the list is loaded from its sources, under the user's cache
// directory, and carries the stamp of those sources: an index of other
// sources, of another layout or cut short is not used. Pure: the text is
// given.
//
// The text is a header line
//   orvanel-cities <TAB> VERSION <TAB> STAMP <TAB> BODY-BYTES
// and one line a city, in the order of their folded names (cities of one
// folded name in the list's order):
//   FOLDED <TAB> NAME <TAB> STATE <TAB> COUNTRY <TAB> CODE <TAB> ZONE <TAB>
//   LATITUDE <TAB> LONGITUDE <TAB> POPULATION
// with the coordinates written so that they read back exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "places/city_list.h"

namespace orv::places {

// The layout's version; a change to the lines or to what the list holds
// makes a new one, so that an older index is written again.
inline constexpr int CITY_INDEX_VERSION = 1;

// The index of `cities` for sources of that stamp (one line of text with no
// tab).
std::string write_city_index(const std::vector<City>& cities, std::string_view stamp);

// An index read: its cities are looked up by folded name.
class CityIndex {
public:
    // The index in `text` when it is one of this layout, of that stamp and
    // whole; nullopt otherwise. The text must outlive the index.
    static std::optional<CityIndex> open(std::string_view text, std::string_view stamp);

    // The cities of a folded name, in the list's order; nullopt when a line
    // of them is not as the index writes its lines.
    std::optional<std::vector<City>> named(std::string_view folded) const;

    // Every city, in the index's order; nullopt when a line is not whole.
    std::optional<std::vector<City>> all() const;

private:
    explicit CityIndex(std::string_view body) : body_(body) {}
    std::string_view body_;
};

}  // namespace orv::places
