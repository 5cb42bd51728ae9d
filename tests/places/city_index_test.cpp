/*
 * Writes a small list of cities as index text, opens that text again and looks names up in it. The
 * stamp given to the writer has to be given again on opening, or the text is refused. A look-up
 * has three outcomes that the tests keep apart: the cities of the name, an empty list for a name
 * not held, and no value where a line cannot be read.
 */
#include "places/city_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::places {
namespace {

// State and country name stay empty, so the index has to carry empty fields without shifting those
// after them.
City city(std::string name, std::string code, double latitude, double longitude,
          uint32_t population) {
    return City{std::move(name), "",       "",        std::move(code),
                "Etc/UTC",       latitude, longitude, population};
}

// Names that sort apart only after folding, several cities of one name,
// and names at both ends of the order.
std::vector<City> fixture() {
    // The three Springfields stand apart from each other and are sorted neither by latitude nor by
    // population, so a look-up that reordered them would show.
    return {
        city("Zürich", "CH", 47.36667, 8.55, 341730),
        city("Springfield", "US", 39.80172, -89.64371, 116250),
        city("Aachen", "DE", 50.77664, 6.08342, 265208),
        city("Springfield", "US", 37.21533, -93.29824, 166810),
        city("Sankt Gallen", "CH", 47.42391, 9.37477, 75481),
        city("Springfield", "US", 42.10148, -72.58981, 155929),
        city("Zwolle", "NL", 52.5125, 6.09444, 111805),
        city("Ürümqi", "CN", 43.80096, 87.60046, 1508225),
    };
}

constexpr std::string_view STAMP = "/lib/x.so:1:2.3 /zone.tab:4:5.6";

TEST(CityIndex, FindsEveryNameAsTheListHoldsIt) {
    const std::string text = write_city_index(fixture(), STAMP);
    const std::optional<CityIndex> index = CityIndex::open(text, STAMP);
    ASSERT_TRUE(index.has_value());
    struct Case {
        std::string_view folded;
        std::vector<double> latitudes;  // in the list's order
    };
    // The names without cities fall before the first entry (aaa), after the last (zzz), and one
    // letter short of or beyond an existing one, where a match by prefix would go wrong.
    const Case cases[] = {
        {"aachen", {50.77664}},
        {"springfield", {39.80172, 37.21533, 42.10148}},
        {"zurich", {47.36667}},
        {"zwolle", {52.5125}},
        {"urumqi", {43.80096}},
        {"sankt gallen", {47.42391}},
        {"aaa", {}},
        {"springfiel", {}},
        {"springfieldz", {}},
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        const std::optional<std::vector<City>> found = index->named(c.folded);
        // A name the index lacks must still give a value, an empty list; no value would mean a
        // line that could not be read.
        ASSERT_TRUE(found.has_value()) << c.folded;
        std::vector<double> latitudes;
        for (const City& f : *found) latitudes.push_back(f.latitude);
        // The doubles are compared for equality, so a coordinate written with too few digits fails
        // here.
        EXPECT_EQ(latitudes, c.latitudes) << c.folded;
    }
    // Every value reads back exactly, and all() holds every city.
    const std::optional<std::vector<City>> all = index->all();
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), fixture().size());
    const std::vector<City> springfield = *index->named("springfield");
    EXPECT_EQ(springfield[1].longitude, -93.29824);
    EXPECT_EQ(springfield[1].population, 166810u);
    EXPECT_EQ(springfield[1].zone, "Etc/UTC");
    EXPECT_EQ((*index->named("zurich"))[0].name, "Zürich");
}

TEST(CityIndex, RefusesAnIndexOfOtherSourcesOrCutShort) {
    const std::string text = write_city_index(fixture(), STAMP);
    // One digit of the stamp differs, 2.4 for 2.3, and that is enough for a refusal.
    EXPECT_FALSE(CityIndex::open(text, "/lib/x.so:1:2.4 /zone.tab:4:5.6").has_value());
    EXPECT_FALSE(CityIndex::open(text, "").has_value());
    EXPECT_FALSE(CityIndex::open(text.substr(0, text.size() - 1), STAMP).has_value());
    EXPECT_FALSE(CityIndex::open(text.substr(0, text.size() - 20), STAMP).has_value());
    // A whole line too many is refused just as a missing end is.
    EXPECT_FALSE(CityIndex::open(text + "x\n", STAMP).has_value());
    EXPECT_FALSE(CityIndex::open("", STAMP).has_value());
    std::string other_version = text;
    // The replacement has the same length, so nothing but this one field changes. If the field
    // were not there, find would give npos and replace would throw, which fails the test instead
    // of letting it pass unnoticed.
    other_version.replace(other_version.find("\t1\t"), 3, "\t0\t");
    EXPECT_FALSE(CityIndex::open(other_version, STAMP).has_value());
}

// Opening does not check the values of each line. A broken one comes to light when its line is
// read, by its name or by all(), and other names still answer.
TEST(CityIndex, ALineNotAsWrittenIsNoAnswer) {
    std::string text = write_city_index(fixture(), STAMP);
    // Springfield's latitude made a word, of the same length so that the
    // index stays whole.
    const std::size_t at = text.find("39.80172");
    // The search works only while the writer puts out this latitude with exactly these digits.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 8, "north!!!");
    const std::optional<CityIndex> index = CityIndex::open(text, STAMP);
    ASSERT_TRUE(index.has_value());
    // Two of the three Springfield lines are still good, but a partial answer would look complete,
    // so the whole name gives no value.
    EXPECT_FALSE(index->named("springfield").has_value());
    EXPECT_FALSE(index->all().has_value());
    EXPECT_TRUE(index->named("aachen").has_value());
}

}  // namespace
}  // namespace orv::places
