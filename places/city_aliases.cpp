#include "places/city_aliases.h"

#include <array>

namespace orv::places {
namespace {

using enum AliasKind;

// The entries, by the spelling. The list's cities are GeoNames' (with
// GeoNames' spelling, state and country code) and tzdata's principal cities of
// the zones (named by their zone: "Curacao" for America/Curacao).
constexpr std::array ALIASES = {
    // Other spellings and names of the same city.
    CityAlias{"Akko", spelling, "Acre", "IL", "", ""},
    CityAlias{"Ashkelon", spelling, "Ashquelon", "IL", "", ""},
    CityAlias{"Beer Sheva", spelling, "Beersheba", "IL", "", ""},
    CityAlias{"Beit She'an", spelling, "Bet Shean", "IL", "", ""},
    CityAlias{"Birmingham AL", spelling, "Birmingham", "US", "Alabama", ""},
    CityAlias{"Bozen", spelling, "Bolzano", "IT", "", ""},
    CityAlias{"Frankfurt", spelling, "Frankfurt am Main", "DE", "", ""},
    CityAlias{"Gomel", spelling, "Homyel", "BY", "", ""},
    CityAlias{"Kiev", spelling, "Kyiv", "UA", "", ""},
    CityAlias{"Kiryat Yam", spelling, "Qiryat Yam", "IL", "", ""},
    CityAlias{"Kishinev", spelling, "Chișinău", "MD", "", ""},
    CityAlias{"London ON", spelling, "London", "CA", "Ontario", ""},
    CityAlias{"Marseilles", spelling, "Marseille", "FR", "", ""},
    // Renamed in 2019.
    CityAlias{"Nof HaGalil", spelling, "Naẕerat ‘Illit", "IL", "", ""},
    CityAlias{"Petach Tikvah", spelling, "Petah Tikva", "IL", "", ""},
    CityAlias{"Richmond BC", spelling, "Richmond", "CA", "British Columbia", ""},
    CityAlias{"Rishon LeZion", spelling, "Rishon LeZiyyon", "IL", "", ""},
    CityAlias{"Saint Louis", spelling, "St Louis", "US", "Missouri", ""},
    CityAlias{"Saint Petersburg FL", spelling, "St. Petersburg", "US", "Florida", ""},
    CityAlias{"Shechem", spelling, "Nablus", "PS", "", ""},
    CityAlias{"Tiberias", spelling, "Teverya", "IL", "", ""},
    CityAlias{"Tsfat", spelling, "Safed", "IL", "", ""},
    CityAlias{"Tzfat", spelling, "Safed", "IL", "", ""},
    // tzdata's America/Curacao is located at Willemstad.
    CityAlias{"Willemstad", spelling, "Curacao", "CW", "", ""},

    // Names that several cities of the list bear, none of them ten times as
    // populous as each other one: the city meant by the name alone.
    CityAlias{"Albany", preferred, "Albany", "US", "New York", ""},
    CityAlias{"Arad", preferred, "Arad", "IL", "", ""},
    CityAlias{"Arlington", preferred, "Arlington", "US", "Texas", ""},
    CityAlias{"Athens", preferred, "Athens", "GR", "", ""},
    CityAlias{"Aurora", preferred, "Aurora", "US", "Colorado", ""},
    CityAlias{"Barcelona", preferred, "Barcelona", "ES", "", ""},
    CityAlias{"Birmingham", preferred, "Birmingham", "GB", "", ""},
    CityAlias{"Burlington", preferred, "Burlington", "US", "Vermont", ""},
    CityAlias{"Cleveland", preferred, "Cleveland", "US", "Ohio", ""},
    CityAlias{"Columbus", preferred, "Columbus", "US", "Ohio", ""},
    CityAlias{"Cordoba", preferred, "Córdoba", "AR", "", ""},
    CityAlias{"Dundee", preferred, "Dundee", "GB", "", ""},
    CityAlias{"Durham", preferred, "Durham", "US", "North Carolina", ""},
    CityAlias{"Edmonton", preferred, "Edmonton", "CA", "", ""},
    CityAlias{"Fremont", preferred, "Fremont", "US", "California", ""},
    CityAlias{"Halifax", preferred, "Halifax", "CA", "", ""},
    CityAlias{"Hamilton", preferred, "Hamilton", "CA", "Ontario", ""},
    CityAlias{"Henderson", preferred, "Henderson", "US", "Nevada", ""},
    CityAlias{"Irvine", preferred, "Irvine", "US", "California", ""},
    CityAlias{"Kansas City", preferred, "Kansas City", "US", "Missouri", ""},
    CityAlias{"La Paz", preferred, "La Paz", "BO", "", ""},
    CityAlias{"Lakewood", preferred, "Lakewood", "US", "New Jersey", ""},
    CityAlias{"Lexington", preferred, "Lexington", "US", "Kentucky", ""},
    CityAlias{"Lincoln", preferred, "Lincoln", "US", "Nebraska", ""},
    CityAlias{"Livingston", preferred, "Livingston", "US", "New Jersey", ""},
    CityAlias{"Madison", preferred, "Madison", "US", "Wisconsin", ""},
    CityAlias{"Manchester", preferred, "Manchester", "GB", "", ""},
    CityAlias{"New Haven", preferred, "New Haven", "US", "Connecticut", ""},
    CityAlias{"Newark", preferred, "Newark", "US", "New Jersey", ""},
    CityAlias{"Newton", preferred, "Newton", "US", "Massachusetts", ""},
    CityAlias{"Odessa", preferred, "Odessa", "UA", "", ""},
    CityAlias{"Portland", preferred, "Portland", "US", "Oregon", ""},
    CityAlias{"Princeton", preferred, "Princeton", "US", "New Jersey", ""},
    CityAlias{"Richmond", preferred, "Richmond", "US", "Virginia", ""},
    CityAlias{"Richmond Hill", preferred, "Richmond Hill", "CA", "", ""},
    CityAlias{"Rochester", preferred, "Rochester", "US", "New York", ""},
    CityAlias{"Saint Paul", preferred, "Saint Paul", "US", "Minnesota", ""},
    CityAlias{"San Jose", preferred, "San Jose", "US", "California", ""},
    CityAlias{"San Juan", preferred, "San Juan", "PR", "", ""},
    CityAlias{"Santa Ana", preferred, "Santa Ana", "US", "California", ""},
    CityAlias{"Sudbury", preferred, "Sudbury", "US", "Massachusetts", ""},
    CityAlias{"Toledo", preferred, "Toledo", "US", "Ohio", ""},
    CityAlias{"Uman", preferred, "Uman", "UA", "", ""},
    CityAlias{"Valparaiso", preferred, "Valparaíso", "CL", "", ""},
    CityAlias{"Vancouver", preferred, "Vancouver", "CA", "", ""},
    CityAlias{"Venice", preferred, "Venice", "IT", "", ""},
    CityAlias{"Wellington", preferred, "Wellington", "NZ", "", ""},
    CityAlias{"Windsor", preferred, "Windsor", "CA", "Ontario", ""},
    CityAlias{"Worcester", preferred, "Worcester", "US", "Massachusetts", ""},

    // Towns too small for the list (under 15,000 people) or parts of a city,
    // taken at the city they lie in or beside.
    CityAlias{"Great Neck", nearby, "Port Washington", "US", "New York", ""},
    CityAlias{"Greenlawn", nearby, "Huntington Station", "US", "New York", ""},
    CityAlias{"Gyrmyzy Gasaba", nearby, "Quba", "AZ", "", ""},
    // Kiryat Arba, beside Hebron, keeps Israel's clock.
    CityAlias{"Kiryat Arba", nearby, "Hebron", "PS", "", "Asia/Jerusalem"},
    CityAlias{"Paharganj", nearby, "New Delhi", "IN", "", ""},
    CityAlias{"Stanford", nearby, "Palo Alto", "US", "California", ""},

    // Regions, taken at their principal city: Calabria at its capital, the
    // county of Kent at its county town, the island of Hawaii at its county
    // seat.
    CityAlias{"Calabria", region, "Catanzaro", "IT", "", ""},
    CityAlias{"Hawaii", region, "Hilo", "US", "", ""},
    CityAlias{"Kent", region, "Maidstone", "GB", "", ""},
};

}  // namespace

std::span<const CityAlias> city_aliases() {
    return ALIASES;
}

std::vector<City> added_towns() {
    // Towns of fewer people than GeoNames' list of cities holds, at the
    // points the usual Jewish city lists give them (to the minute of arc).
    return {
        City{"Mitzpe Ramon", "Southern District", "Israel", "IL", "Asia/Jerusalem", 30.6, 34.8, 0},
        City{"Medzhybizh", "Khmelnytskyi Oblast", "Ukraine", "UA", "Europe/Kyiv", 49.0 + 26 / 60.0,
             27.0 + 25 / 60.0, 0},
        City{"Oghuz", "", "Azerbaijan", "AZ", "Asia/Baku", 41.0 + 4 / 60.0, 47.0 + 28 / 60.0, 0},
    };
}

}  // namespace orv::places
