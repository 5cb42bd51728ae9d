// A place from coordinates and from the configuration file: the bounds of
// each value, the errors naming the file's line, and the file's path from the
// environment. Cities in the configuration resolve on a one-city list.
#include "places/place.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "places/city_list.h"
#include "places/place_config.h"

namespace orv::places {
namespace {

// The bounds themselves are valid: -90 and 180 pass, 90.0001 does not. The form of a number is
// narrower than the C library would read: a sign and a trailing point are allowed, but an
// exponent, a comma and nan are not.
TEST(PlaceFromText, ChecksEachValue) {
    const struct {
        const char* lat;
        const char* lon;
        const char* tz;
        const char* elevation;  // null: not given
        const char* error;      // null: valid
    } cases[] = {
        {"31.778", "35.2354", "Asia/Jerusalem", "754", nullptr},
        {"-90", "180", "Antarctica/McMurdo", nullptr, nullptr},
        {"+90.0", "-180.", "Etc/UTC", "-430", nullptr},
        {"90.0001", "0", "Etc/UTC", nullptr, "latitude '90.0001' is not within -90..90 degrees"},
        {"0", "-180.5", "Etc/UTC", nullptr, "longitude '-180.5' is not within -180..180 degrees"},
        {"0", "0", "Etc/UTC", "9001", "elevation '9001' is not within -500..9000 metres"},
        {"1e1", "0", "Etc/UTC", nullptr, "latitude '1e1' is not a decimal number"},
        {"31,5", "0", "Etc/UTC", nullptr, "latitude '31,5' is not a decimal number"},
        {"", "0", "Etc/UTC", nullptr, "latitude '' is not a decimal number"},
        {"0", "-", "Etc/UTC", nullptr, "longitude '-' is not a decimal number"},
        {"0", "nan", "Etc/UTC", nullptr, "longitude 'nan' is not a decimal number"},
        {"0", "1.2.3", "Etc/UTC", nullptr, "longitude '1.2.3' is not a decimal number"},
        {"0", "0", "Etc/UTC", "high", "elevation 'high' is not a decimal number"},
        {"0", "0", "Jerusalem", nullptr, "unknown time zone 'Jerusalem'"},
    };
    for (const auto& c : cases) {
        // A string_view must not be built from a null pointer, so an elevation that is not given
        // becomes nullopt here; an empty text would be a different case.
        const auto elevation =
            c.elevation ? std::optional<std::string_view>(c.elevation) : std::nullopt;
        const Result<Place> place = place_from_text(c.lat, c.lon, c.tz, elevation);
        if (c.error) {
            // Reading the error needs a failed result, so a row that is wrongly accepted ends the
            // test at this point.
            ASSERT_FALSE(place.ok()) << c.lat << " " << c.lon;
            EXPECT_EQ(place.error(), c.error);
        } else {
            EXPECT_TRUE(place.ok()) << place.error();
        }
    }
    const Place jerusalem = *place_from_text("31.778", "35.2354", "Asia/Jerusalem", "754");
    // Without a city the name is made from the coordinates with four decimals, so 31.778 appears
    // as 31.7780.
    EXPECT_EQ(jerusalem.name, "31.7780, 35.2354");
    EXPECT_DOUBLE_EQ(jerusalem.latitude, 31.778);
    EXPECT_DOUBLE_EQ(jerusalem.longitude, 35.2354);
    EXPECT_DOUBLE_EQ(jerusalem.elevation, 754);
    // No country was given, so this follows from the time zone.
    EXPECT_TRUE(jerusalem.in_israel);
}

// Either sign is enough by itself: the code IL with no zone, or one of the names of Israel's clock
// with no country.
TEST(InIsrael, ByCountryOrByIsraelsClock) {
    EXPECT_TRUE(in_israel("IL", "Asia/Jerusalem"));
    EXPECT_TRUE(in_israel("", "Asia/Tel_Aviv"));
    EXPECT_TRUE(in_israel("", "Israel"));
    EXPECT_TRUE(in_israel("IL", ""));
    EXPECT_FALSE(in_israel("PS", "Asia/Hebron"));
    EXPECT_FALSE(in_israel("", "Asia/Beirut"));
    // The point lies in Israel, but the position is not consulted; the zone given with it decides.
    EXPECT_FALSE(place_from_coordinates(32.08, 34.78, "Europe/London")->in_israel);
}

class PlaceConfig : public testing::Test {
protected:
    // Members are initialised in the order they are declared, so the cities have to stand before
    // the list that is built from them.
    std::vector<City> cities{
        {"Haifa", "Haifa District", "Israel", "IL", "Asia/Jerusalem", 32.81841, 34.9885, 267300},
    };
    CityList list{cities, {}};
    // The parser gets its cities through this function, which is how the tests avoid the system's
    // list. The lambda holds the fixture's address and reads the list only when called, so it must
    // not outlive the fixture.
    CityResolver resolve = [this](std::string_view name) -> Result<Place> {
        const Result<CityMatch> match = list.find(name);
        // The message is passed on as it is; the parser puts the file and line in front, as in
        // 'place:1: no city named 'Hafia''.
        if (!match) return Error{match.error()};
        return place_of(*match);
    };

    // There are three outcomes: an error, success without a place, and success with one. The word
    // 'place' is the file name that error messages start with.
    Result<std::optional<ConfiguredPlace>> parse(std::string_view text) const {
        return parse_place_config(text, "place", resolve);
    }
    // Accepted text gives '(no error)', which equals no expected message, so a fault that goes
    // unnoticed fails its row.
    std::string error(std::string_view text) const {
        const auto got = parse(text);
        return got.ok() ? "(no error)" : got.error();
    }
};

TEST_F(PlaceConfig, ReadsACityOrCoordinates) {
    // Comment lines, blank lines and spaces around key and value are skipped, and the elevation is
    // added to the place the city gave.
    const auto city = parse("# home\n\n  city =  Haifa \nelevation = 250\n");
    ASSERT_TRUE(city.ok()) << city.error();
    ASSERT_TRUE(city->has_value());
    EXPECT_EQ((*city)->place.name, "Haifa");
    EXPECT_DOUBLE_EQ((*city)->place.elevation, 250);
    EXPECT_TRUE((*city)->place.in_israel);
    // A setting that is not given stays apart from 'no', so a caller can fall back on the place's
    // own in_israel.
    EXPECT_EQ((*city)->israel, std::nullopt);

    // The lines end in CR LF; a CR left on the value would make the time zone an unknown name.
    const auto coordinates =
        parse("lat = 40.7128\r\nlon = -74.0060\r\ntz = America/New_York\r\nisrael = yes\r\n");
    ASSERT_TRUE(coordinates.ok()) << coordinates.error();
    ASSERT_TRUE(coordinates->has_value());
    EXPECT_DOUBLE_EQ((*coordinates)->place.latitude, 40.7128);
    EXPECT_DOUBLE_EQ((*coordinates)->place.longitude, -74.006);
    EXPECT_EQ((*coordinates)->place.zone, "America/New_York");
    EXPECT_FALSE((*coordinates)->place.in_israel);
    EXPECT_EQ((*coordinates)->israel, true);  // the file says so, wherever the place is

    // A file with only comments is valid and sets nothing, unlike one that says 'israel = no'
    // without a place, which is an error.
    const auto empty = parse("# nothing set yet\n\n");
    ASSERT_TRUE(empty.ok());
    EXPECT_FALSE(empty->has_value());
}

TEST_F(PlaceConfig, NamesTheFileAndLineOfEachFault) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"city = Haifa\ncity Haifa\n", "place:2: not a KEY = VALUE line"},
        {"town = Haifa\n",
         "place:1: unknown key 'town' (the keys are city, lat, lon, tz, elevation, israel)"},
        {"city = Haifa\n# again\ncity = Haifa\n", "place:3: 'city' is set again (first on line 1)"},
        {"lat =\n", "place:1: 'lat' has no value"},
        {"city = Haifa\nlon = 35\n",
         "place:2: 'lon' with 'city' on line 1: give a city or lat, lon and tz, not both"},
        {"tz = Asia/Jerusalem\nlat = 31.8\n", "place:2: 'lon' is not given, and no city"},
        {"lat = 31.8\nlon = 195\ntz = Asia/Jerusalem\n",
         "place:2: longitude '195' is not within -180..180 degrees"},
        {"lon = 35\n", "place:1: 'lat' and 'tz' are not given, and no city"},
        {"lat = 31.8\nlon = 35\ntz = Asia/Jerusalm\n",
         "place:3: unknown time zone 'Asia/Jerusalm'"},
        {"city = Hafia\n", "place:1: no city named 'Hafia'; the nearest names: Haifa"},
        {"city = Haifa\nelevation = 1e3\n", "place:2: elevation '1e3' is not a decimal number"},
        {"city = Haifa\nisrael = true\n", "place:2: israel 'true' is neither yes nor no"},
        {"israel = no\n", "place: no place is set: give a city, or lat, lon and tz"},
    };
    for (const auto& c : cases) EXPECT_EQ(error(c.text), c.error) << c.text;
}

// The first directory counts only when it is an absolute path; an empty or relative one is treated
// as not set and the home directory is used. With neither there is no path at all.
TEST(PlaceFilePath, FollowsXdgConfigHomeThenHome) {
    using Env = ConfigEnvironment;
    EXPECT_EQ(place_file_path(Env{"/x/config", "/home/u"}), "/x/config/orvanel/place");
    EXPECT_EQ(place_file_path(Env{"", "/home/u"}), "/home/u/.config/orvanel/place");
    EXPECT_EQ(place_file_path(Env{"relative/dir", "/home/u"}), "/home/u/.config/orvanel/place");
    EXPECT_EQ(place_file_path(Env{std::nullopt, "/home/u"}), "/home/u/.config/orvanel/place");
    EXPECT_EQ(place_file_path(Env{std::nullopt, std::nullopt}), std::nullopt);
}

TEST(ConfiguredPlace, ReadsTheFileWhereTheEnvironmentSays) {
    const std::filesystem::path dir =
        std::filesystem::path(ORV_BINARY_DIR) / "tests" / "places-config";
    // Files left by a run that broke off would spoil the first check, which needs the file to be
    // absent.
    std::filesystem::remove_all(dir);
    // The home directory is one that should not exist, so a wrong fallback to it would find no
    // file.
    const ConfigEnvironment env{dir.string(), "/nonexistent"};

    const auto none = configured_place(env);
    ASSERT_TRUE(none.ok()) << none.error();
    // A missing file is the normal state before any place is set, and so not an error.
    EXPECT_FALSE(none->has_value());

    std::filesystem::create_directories(dir / "orvanel");
    const std::string file = (dir / "orvanel" / "place").string();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the next call reads it.
    std::ofstream(file) << "lat = 31.7683\nlon = 35.2137\ntz = Asia/Jerusalem\n";
    const auto set = configured_place(env);
    ASSERT_TRUE(set.ok()) << set.error();
    ASSERT_TRUE(set->has_value());
    EXPECT_DOUBLE_EQ((*set)->place.latitude, 31.7683);
    EXPECT_TRUE((*set)->place.in_israel);

    std::ofstream(file) << "lat = 31.7683\nlon = 35.2137\ntz = Asia/Jerusalem\nlat = 1\n";
    const auto broken = configured_place(env);
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error(), file + ":4: 'lat' is set again (first on line 1)");

    // A directory where the file should be cannot be read.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    const auto unreadable = configured_place(env);
    // This must not come out like a missing file, which gives no place and no error.
    ASSERT_FALSE(unreadable.ok());
    // Searching backwards from position 0 tests only the start of the message, which leaves the
    // system's reason after it open.
    EXPECT_EQ(unreadable.error().rfind(file + ": cannot be read", 0), 0u) << unreadable.error();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orv::places
