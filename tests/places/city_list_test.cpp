// Names to cities on a small list that holds the cases the rules turn on: a
// name that one city of it bears, one that several bear with one far more
// populous (London), one that several bear alike (Springfield), spellings
// with marks and apostrophes, and the alias table's kinds. The system's own
// list is checked against hebcal's by tests/places/test_cities_peer.py.
#include "places/city_list.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "places/city_aliases.h"
#include "places/city_sources.h"
#include "places/name_fold.h"

namespace orv::places {
namespace {

// The populations decide the plain names: London's 8961989 is about 26 times 346765, while the
// largest Springfield has 166810 against 155929, about 1.07 times the next. Gibraltar covers an
// empty state and a population of 0.
std::vector<City> fixture_cities() {
    return {
        {"London", "England", "United Kingdom", "GB", "Europe/London", 51.50853, -0.12574, 8961989},
        {"London", "Ontario", "Canada", "CA", "America/Toronto", 42.98339, -81.23304, 346765},
        {"Springfield", "Missouri", "United States of America", "US", "America/Chicago", 37.215,
         -93.298, 166810},
        {"Springfield", "Massachusetts", "United States of America", "US", "America/New_York",
         42.101, -72.590, 155929},
        {"Springfield", "Illinois", "United States of America", "US", "America/Chicago", 39.801,
         -89.643, 116250},
        {"Portland", "Oregon", "United States of America", "US", "America/Los_Angeles", 45.523,
         -122.676, 652503},
        {"Portland", "State of Maine", "United States of America", "US", "America/New_York", 43.661,
         -70.255, 66881},
        {"Bogotá", "Bogota D.C.", "Colombia", "CO", "America/Bogota", 4.60971, -74.08175, 7674366},
        {"Kazan’", "Tatarstan Republic", "Russia", "RU", "Europe/Moscow", 55.788, 49.122, 1104738},
        {"Kazan", "Ankara Province", "Turkey", "TR", "Europe/Istanbul", 40.232, 32.683, 23889},
        {"Petah Tikva", "Central District", "Israel", "IL", "Asia/Jerusalem", 32.087, 34.887,
         247956},
        {"Hebron", "West Bank", "Palestine", "PS", "Asia/Hebron", 31.529, 35.094, 160470},
        {"Maidstone", "England", "United Kingdom", "GB", "Europe/London", 51.267, 0.523, 107627},
        {"Kent", "Washington", "United States of America", "US", "America/Los_Angeles", 47.381,
         -122.235, 126952},
        {"Winston-Salem", "North Carolina", "United States of America", "US", "America/New_York",
         36.100, -80.244, 241218},
        {"Gibraltar", "", "Gibraltar", "GI", "Europe/Gibraltar", 36.133, -5.35, 0},
    };
}

// An entry holds the text typed, its kind, the name and country code of the city it stands for,
// then a state that tells cities of one name apart and a zone that replaces the city's own; the
// last two may be empty. Atlantis points at a city the fixture lacks, for the test of that error.
constexpr std::array FIXTURE_ALIASES = {
    CityAlias{"Petach Tikvah", AliasKind::spelling, "Petah Tikva", "IL", "", ""},
    CityAlias{"Portland", AliasKind::preferred, "Portland", "US", "Oregon", ""},
    CityAlias{"Kiryat Arba", AliasKind::nearby, "Hebron", "PS", "", "Asia/Jerusalem"},
    CityAlias{"Kent", AliasKind::region, "Maidstone", "GB", "", ""},
    CityAlias{"Atlantis", AliasKind::spelling, "Poseidonia", "GR", "", ""},
};

// GoogleTest makes a new fixture object for each test, so each test works on a list of its own.
class CityListTest : public testing::Test {
protected:
    CityList list{fixture_cities(), FIXTURE_ALIASES};

    // "NAME|STATE|COUNTRY-CODE" of the city a query finds, or "error: ...".
    std::string found(std::string_view query) const {
        // Both outcomes become one string, which lets a table row or an expectation compare a
        // found city and an error message in the same way.
        const Result<CityMatch> match = list.find(query);
        if (!match) return "error: " + match.error();
        return match->city->name + "|" + match->city->state + "|" + match->city->country_code;
    }
};

// A qualifier after the comma may be the state, the country's name or its code: 'London, Ontario',
// 'London, canada' and 'London, CA' give the same city. The name itself is compared folded, so '
// WINSTON salem ' and 'Winston-Salem' both become 'winston salem'.
TEST_F(CityListTest, FindsEachCityByTheRulesOfNames) {
    const struct {
        const char* query;
        const char* city;
    } cases[] = {
        {"Bogota", "Bogotá|Bogota D.C.|CO"},
        {"  WINSTON salem ", "Winston-Salem|North Carolina|US"},
        {"Kazan", "Kazan’|Tatarstan Republic|RU"},  // 46 times as populous as Turkey's
        {"Kazan, Turkey", "Kazan|Ankara Province|TR"},
        {"London", "London|England|GB"},  // 26 times as populous as Ontario's
        {"London, Ontario", "London|Ontario|CA"},
        {"London, CA", "London|Ontario|CA"},
        {"London, canada", "London|Ontario|CA"},
        {"Springfield, Illinois", "Springfield|Illinois|US"},
        {"Springfield, Illinois, US", "Springfield|Illinois|US"},
        {"Portland, Maine", "Portland|State of Maine|US"},  // the state without "State of"
        {"Petah Tikva, Central", "Petah Tikva|Central District|IL"},
        {"Gibraltar", "Gibraltar||GI"},
        // The alias table: a spelling, the city meant by a shared name, a town
        // taken at its neighbour, a region at its principal city.
        {"petach tikvah", "Petah Tikva|Central District|IL"},
        {"Portland", "Portland|Oregon|US"},
        {"Kiryat Arba", "Hebron|West Bank|PS"},
        {"Kent", "Maidstone|England|GB"},
        // An alias does not stand for its city when the qualifiers name another.
        {"Portland, State of Maine", "Portland|State of Maine|US"},
        {"Kent, Washington", "Kent|Washington|US"},
        {"Kent, US", "Kent|Washington|US"},
    };
    for (const auto& c : cases) EXPECT_EQ(found(c.query), c.city) << c.query;
}

// No Springfield stands out by population, so the query fails and lists them from 166810 down to
// 116250. The closing hint is built from the query as typed plus the state of the first candidate.
TEST_F(CityListTest, AnAmbiguousNameListsItsCandidatesByPopulation) {
    EXPECT_EQ(found("Springfield"),
              "error: 'Springfield' is the name of 3 cities: Springfield (Missouri, US); "
              "Springfield (Massachusetts, US); Springfield (Illinois, US); add the state or "
              "country, as 'Springfield, Missouri'");
    // The qualifier fits all three cities and narrows nothing, so the hint adds a state after it
    // instead of replacing it.
    EXPECT_EQ(found("Springfield, US"),
              "error: 'Springfield, US' is the name of 3 cities: Springfield (Missouri, US); "
              "Springfield (Massachusetts, US); Springfield (Illinois, US); add the state or "
              "country, as 'Springfield, US, Missouri'");
}

// Nearness is counted in edits on folded names, but the message shows the list's own spelling. Two
// cities fold to 'kazan' and two to 'london', yet one name is offered for each pair.
TEST_F(CityListTest, AnUnknownNameGivesTheNearestNames) {
    EXPECT_EQ(found("Londn"), "error: no city named 'Londn'; the nearest names: London");
    EXPECT_EQ(found("Kazam"), "error: no city named 'Kazam'; the nearest names: Kazan’");
    EXPECT_EQ(found("Portlund"), "error: no city named 'Portlund'; the nearest names: Portland");
    // With no name close enough the message says so, rather than ending in an empty list.
    EXPECT_EQ(found("Zyxwvut"), "error: no city named 'Zyxwvut', nor one of a name near it");
    // The name is known here and the qualifier is what fails, so the message lists the cities of
    // that name instead of similar spellings.
    EXPECT_EQ(found("London, France"),
              "error: no city 'London' in France; the cities of that name: London (England, GB); "
              "London (Ontario, CA)");
}

// The query is quoted in each message just as it was typed, including a leading or trailing comma.
TEST_F(CityListTest, MalformedQueriesAndBrokenAliasesAreErrors) {
    EXPECT_EQ(found(""), "error: no city name given in ''");
    EXPECT_EQ(found(", Oregon"), "error: no city name given in ', Oregon'");
    // A trailing comma is not ignored: plain 'Portland' would be found through its alias, but a
    // qualifier that was begun and left out is reported.
    EXPECT_EQ(found("Portland,"), "error: 'Portland,': a comma with nothing after it");
    // The alias itself matches, so the message names the missing city behind it instead of calling
    // 'Atlantis' unknown.
    EXPECT_EQ(found("Atlantis"),
              "error: the city list holds no 'Poseidonia' in GR, which 'Atlantis' stands for");
}

// The kind of the alias decides the name of the place. A spelling gives way to the city's own
// name, while a nearby town keeps its name and mentions the city only in the full name.
TEST_F(CityListTest, APlaceCarriesTheAliasNameClockAndIsrael) {
    const Place petah = place_of(*list.find("Petach Tikvah"));
    EXPECT_EQ(petah.name, "Petah Tikva");
    EXPECT_EQ(petah.full_name, "Petah Tikva, Central District, Israel");
    EXPECT_EQ(petah.zone, "Asia/Jerusalem");
    EXPECT_TRUE(petah.in_israel);

    // The zone in the alias entry replaces Hebron's Asia/Hebron. The country code of the city is
    // still PS, so only the replaced clock makes in_israel true.
    const Place arba = place_of(*list.find("Kiryat Arba"));
    EXPECT_EQ(arba.name, "Kiryat Arba");
    EXPECT_EQ(arba.full_name, "Kiryat Arba, taken at Hebron, West Bank, Palestine");
    EXPECT_EQ(arba.zone, "Asia/Jerusalem");
    EXPECT_TRUE(arba.in_israel);  // by its clock

    // The same city asked for by its own name has no alias to change its clock, so both answers
    // turn round.
    const Place hebron = place_of(*list.find("Hebron"));
    EXPECT_EQ(hebron.zone, "Asia/Hebron");
    EXPECT_FALSE(hebron.in_israel);

    const Place london = place_of(*list.find("London"));
    EXPECT_DOUBLE_EQ(london.latitude, 51.50853);
    EXPECT_DOUBLE_EQ(london.longitude, -0.12574);
    // The entries of the list carry no elevation, so a place made from one stands at 0.
    EXPECT_EQ(london.elevation, 0);
    EXPECT_EQ(london.country, "GB");
    EXPECT_FALSE(london.in_israel);
}

// Apostrophes, points and brackets vanish without a gap, while a hyphen becomes a space: Be'er
// Sheva gives 'beer sheva' and Winston-Salem 'winston salem'. One letter may become two, as ß
// becomes ss. Text in other scripts keeps even its capitals, so Москва is not put into small
// letters.
TEST(NameFold, ComparesNamesAsTypedOnAnEnglishKeyboard) {
    const struct {
        const char* name;
        const char* folded;
    } cases[] = {
        {"Bogotá", "bogota"},
        {"Chișinău", "chisinau"},
        {"Düsseldorf", "dusseldorf"},
        {"São Paulo", "sao paulo"},
        {"Straße", "strasse"},
        {"Łódź", "lodz"},
        {"Şǝki", "seki"},
        {"Naẕerat ‘Illit", "nazerat illit"},
        {"Kazan’", "kazan"},
        {"Be'er Sheva", "beer sheva"},
        {"Washington D.C.", "washington dc"},
        {"Winston-Salem", "winston salem"},
        {"Frankfurt (Oder)", "frankfurt oder"},
        {"  New   York ", "new york"},
        {"Москва", "Москва"},    // other scripts are kept
        {"a\xff b", "a\xff b"},  // so are bytes that are not UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(fold_name(c.name), c.folded) << c.name;
}

// The third argument is the largest distance of interest; a count that just reaches it is still
// given exactly, as for kazan and kazam with a limit of 1.
TEST(NameFold, CountsEditsUpToALimit) {
    EXPECT_EQ(edit_distance("london", "london", 2), 0u);
    EXPECT_EQ(edit_distance("londn", "london", 2), 1u);
    // Two neighbouring letters that changed places count as two edits, not as one swap.
    EXPECT_EQ(edit_distance("jerusalem", "jeruslaem", 3), 2u);
    EXPECT_EQ(edit_distance("kazan", "kazam", 1), 1u);
    EXPECT_EQ(edit_distance("abc", "xyz", 2), 3u);  // beyond the limit: limit + 1
    // The true distance is 5, but the answer stops at limit + 1, here 3. A caller may therefore
    // only compare a result above the limit with the limit, not use it as a distance.
    EXPECT_EQ(edit_distance("a", "abcdef", 2), 3u);
}

// The alias table against the system's list: each entry stands for exactly
// one of its cities. Skipped where libgeonames is not installed.
TEST(SystemCityList, EveryAliasStandsForOneCity) {
    const Result<const CityList*> list = system_city_list();
    // The reason the list could not be loaded becomes the text of the skip, so a machine without
    // the data shows why nothing was checked.
    if (!list) GTEST_SKIP() << list.error();
    for (const CityAlias& alias : city_aliases()) {
        // A null result means that the entry does not lead to a city. The check does not end the
        // test, so one run names every such entry.
        EXPECT_NE((*list)->alias_city(alias), nullptr)
            << alias.spelling << " -> " << alias.name << ", " << alias.country;
    }
    // This is a floor and not an exact count, since the installed data may grow; a list read only
    // in part would fall below it.
    EXPECT_GT((*list)->cities().size(), 24000u);
}

// These queries go through resolve_city, which takes a name straight to a Place, while the tests
// above call the list and place_of separately.
TEST(SystemCityList, ResolvesQualifiedAndAmbiguousNames) {
    const Result<const CityList*> list = system_city_list();
    if (!list) GTEST_SKIP() << list.error();
    const Result<Place> jerusalem = resolve_city("Jerusalem");
    ASSERT_TRUE(jerusalem.ok()) << jerusalem.error();
    EXPECT_EQ(jerusalem->zone, "Asia/Jerusalem");
    EXPECT_TRUE(jerusalem->in_israel);
    const Result<Place> portland = resolve_city("Portland, State of Maine");
    ASSERT_TRUE(portland.ok()) << portland.error();
    EXPECT_EQ(portland->zone, "America/New_York");
    const Result<Place> springfield = resolve_city("Springfield");
    // The test must stop here if a city was found, because the next step reads the error.
    ASSERT_FALSE(springfield.ok());
    // Only one candidate is looked for, as the others and their order depend on the installed
    // data.
    EXPECT_NE(springfield.error().find("Springfield (Illinois, US)"), std::string::npos)
        << springfield.error();
    // The zone.tab cities GeoNames lacks.
    for (const char* city : {"Singapore", "Gibraltar", "Willemstad", "Kiritimati"}) {
        EXPECT_TRUE(resolve_city(city).ok()) << city;
    }
}

}  // namespace
}  // namespace orv::places
