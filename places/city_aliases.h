// Our table of names for the cities of the list (places/city_list.h) that the
// list writes otherwise or holds more than once, and of the places it lacks.
// Each entry is a fact: a spelling and the list's city it stands for.
#pragma once

#include <span>
#include <vector>

#include "places/city_list.h"

namespace orv::places {

std::span<const CityAlias> city_aliases();

// The towns that neither source holds, each with its point and clock.
std::vector<City> added_towns();

}  // namespace orv::places
