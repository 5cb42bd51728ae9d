// Resolves each line of standard input as a city name on the system's list
// and prints one tab-separated line for it:
//   NAME  ok  HOW  PLACE-NAME  FULL-NAME  LATITUDE  LONGITUDE  ZONE  COUNTRY  IN-ISRAEL
//   NAME  error  MESSAGE
// HOW is "direct" for a city found by its own name, else the kind of the
// alias entry (spelling, preferred, nearby, region). Exits 2 when the list
// cannot be loaded.
//
// With --index each name is resolved as orv-date resolves --city, through
// the index of the list in the cache directory (written by loading the list
// first), and HOW is "-".
#include <cstdio>
#include <iostream>
#include <string>

#include "places/city_list.h"
#include "places/city_sources.h"

namespace {

const char* how(const orv::places::CityMatch& match) {
    using orv::places::AliasKind;
    if (match.alias == nullptr) return "direct";
    switch (match.alias->kind) {
        case AliasKind::spelling:
            return "spelling";
        case AliasKind::preferred:
            return "preferred";
        case AliasKind::nearby:
            return "nearby";
        case AliasKind::region:
            return "region";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    const bool through_index = argc == 2 && std::string(argv[1]) == "--index";
    const auto list = orv::places::system_city_list();
    if (!list) {
        std::cerr << "city_probe: " << list.error() << "\n";
        return 2;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        orv::places::Place place;
        std::string found_how = "-";
        if (through_index) {
            const auto resolved = orv::places::resolve_city(line);
            if (!resolved) {
                std::cout << line << "\terror\t" << resolved.error() << "\n";
                continue;
            }
            place = *resolved;
        } else {
            const auto match = (*list)->find(line);
            if (!match) {
                std::cout << line << "\terror\t" << match.error() << "\n";
                continue;
            }
            place = orv::places::place_of(*match);
            found_how = how(*match);
        }
        char coordinates[64];
        std::snprintf(coordinates, sizeof coordinates, "%.5f\t%.5f", place.latitude,
                      place.longitude);
        std::cout << line << "\tok\t" << found_how << "\t" << place.name << "\t" << place.full_name
                  << "\t" << coordinates << "\t" << place.zone << "\t" << place.country << "\t"
                  << (place.in_israel ? "yes" : "no") << "\n";
    }
    return 0;
}
