// The system's city list: GeoNames' cities of 15,000 people or more (with
// their zones), as Debian's libgeonames0 holds them, and the principal city
// of each zone of tzdata's zone.tab that GeoNames lacks (Singapore,
// Gibraltar, Curacao). libgeonames is loaded when the list is first asked
// for, not when the program starts, so a program that links this library
// starts as fast as one that does not. The towns neither holds are added
// from our table (places/city_aliases.h).
//
// Reading the list through libgeonames takes a tenth of a second, so each
// time it is read it is also kept as an index (places/city_index.h) in
// $XDG_CACHE_HOME/orvanel/cities (~/.cache/orvanel/cities), stamped with the
// sources it was made from; resolve_city finds a name there while the stamp
// is current, and reads the sources (writing the index again) when it is
// not.
#pragma once

#include <string_view>
#include <vector>

#include "places/city_list.h"
#include "places/place.h"
#include "print/writer/result.h"

namespace orv::places {

// The zones' principal cities from the text of zone.tab, with country names
// from the text of iso3166.tab: one city a zone, named by the last part of
// the zone's name ("America/Argentina/Buenos_Aires" "Buenos Aires"), with
// the zone's coordinates. An error names the line that is not as zone.tab
// writes its lines.
Result<std::vector<City>> parse_zone_tab(std::string_view zone_tab, std::string_view iso3166_tab);

// The cities of `base` and each of `extra` whose name (folded) its country
// does not have in `base` already.
std::vector<City> merge_cities(std::vector<City> base, const std::vector<City>& extra);

// Every city of libgeonames, in its order.
Result<std::vector<City>> load_geonames();

// The zones' cities of the tz database in `directory` (its zone.tab and
// iso3166.tab).
Result<std::vector<City>> load_zone_cities(std::string_view directory);

// The system's city list (libgeonames' cities and /usr/share/zoneinfo's),
// with our alias table, read once for the program's life.
Result<const CityList*> system_city_list();

// The city a name given by a person means (places/city_list.h gives the
// rules), on the system's city list.
Result<CityMatch> find_city(std::string_view query);

// Its place: from the index where it is current and holds the name, else
// from the whole list, as find_city finds it; the two give the same place
// or the same error.
Result<Place> resolve_city(std::string_view query);

}  // namespace orv::places
