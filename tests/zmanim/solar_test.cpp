// The sun's crossings on the days where a fault would show: the clock changes
// of Jerusalem and New York (nothing to the sun, which is reckoned in UTC,
// but the days a zone's times would be wrong on), places near the date line
// whose crossings fall on another UTC date, the southern summer and winter,
// a height, the polar day and night and the edges of the polar day, the
// equator at the equinox, and the first and last dates of the calendar. The
// expected moments are @hebcal/noaa's, to the millisecond
// (tests/zmanim/test_solar_peers.py compares whole years).
#include "zmanim/solar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>

namespace orv {
namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;

// Milliseconds since 1970-01-01 UTC, or NONE where the sun does not cross.
constexpr int64_t NONE = std::numeric_limits<int64_t>::min();

struct CrossingCase {
    const char* why;
    Place place;
    sys_days day;
    int64_t sea_sunrise, sea_sunset;  // SUNRISE_ZENITH, no elevation
    int64_t sunrise, sunset;          // from the place's elevation
    int64_t dawn;                     // 16.1° below the horizon, morning
    int64_t nightfall;                // 8.5° below, evening
};

std::ostream& operator<<(std::ostream& os, const CrossingCase& c) {
    return os << c.why;
}

void expect_at(const std::optional<SolarTime>& got, int64_t want, const char* what) {
    if (want == NONE) {
        EXPECT_FALSE(got.has_value())
            << what << " should be none, is " << got->time_since_epoch().count();
        return;
    }
    ASSERT_TRUE(got.has_value()) << what << " is none";
    // Within a millisecond: the sines of another maths library may round
    // the last one the other way.
    EXPECT_NEAR(static_cast<double>(got->time_since_epoch().count()), static_cast<double>(want),
                1.0)
        << what;
}

class Crossings : public testing::TestWithParam<CrossingCase> {};

TEST_P(Crossings, AreThePeersMoments) {
    const CrossingCase& c = GetParam();
    const Place sea{c.place.latitude, c.place.longitude, 0};
    const SunCrossings at_sea = sunrise_sunset(sea, c.day);
    expect_at(at_sea.morning, c.sea_sunrise, "sea-level sunrise");
    expect_at(at_sea.evening, c.sea_sunset, "sea-level sunset");
    const SunCrossings high = sunrise_sunset(c.place, c.day);
    expect_at(high.morning, c.sunrise, "sunrise");
    expect_at(high.evening, c.sunset, "sunset");
    // Depression angles are the same from any height.
    expect_at(sun_crossings(c.place, c.day, depression_zenith(16.1)).morning, c.dawn, "16.1°");
    expect_at(sun_crossings(c.place, c.day, depression_zenith(8.5)).evening, c.nightfall, "8.5°");
}

INSTANTIATE_TEST_SUITE_P(
    HardDays, Crossings,
    testing::Values(CrossingCase{"Jerusalem at 786 m on the day Israel's summer time begins",
                                 {31.76904, 35.21633, 786},
                                 sys_days{2027y / 3 / 26},
                                 1806032150652,
                                 1806076463661,
                                 1806031896132,
                                 1806076718590,
                                 1806027798791,
                                 1806078640072},
                    CrossingCase{"Jerusalem on the day Israel's summer time ends",
                                 {31.76904, 35.21633, 786},
                                 sys_days{2027y / 10 / 31},
                                 1824954851951,
                                 1824994250091,
                                 1824954587581,
                                 1824994514380,
                                 1824950449430,
                                 1824996477999},
                    CrossingCase{"New York on the day its summer time begins",
                                 {40.71427, -74.00597, 57},
                                 sys_days{2027y / 3 / 14},
                                 1805022573254,
                                 1805065290225,
                                 1805022496441,
                                 1805065367168,
                                 1805017721886,
                                 1805067721273},
                    CrossingCase{"New York on the day its summer time ends",
                                 {40.71427, -74.00597, 57},
                                 sys_days{2027y / 11 / 7},
                                 1825587189395,
                                 1825623939896,
                                 1825587107127,
                                 1825624022129,
                                 1825582185269,
                                 1825626488127},
                    // 174.8° E: the morning of 26 March is on 25 March in UTC.
                    CrossingCase{"Auckland, east of the date line",
                                 {-36.84853, 174.76349, 0},
                                 sys_days{2027y / 3 / 26},
                                 1805999311291,
                                 1806042269247,
                                 1805999311291,
                                 1806042269247,
                                 1805994710484,
                                 1806044567446},
                    // 157.4° W: the evening of 26 March is on 27 March in UTC.
                    CrossingCase{"Kiritimati, west of the date line by longitude",
                                 {1.87, -157.43, 0},
                                 sys_days{2027y / 3 / 26},
                                 1806078703844,
                                 1806122332894,
                                 1806078703844,
                                 1806122332894,
                                 1806075035006,
                                 1806124175560},
                    CrossingCase{"179.9° E, the morning on the UTC day before",
                                 {10, 179.9, 0},
                                 sys_days{2027y / 6 / 21},
                                 1813513246299,
                                 1813559001659,
                                 1813513246299,
                                 1813559001659,
                                 1813509110084,
                                 1813561060823},
                    CrossingCase{"179.9° W, the evening on the UTC day after",
                                 {10, -179.9, 0},
                                 sys_days{2027y / 6 / 21},
                                 1813599611228,
                                 1813645366635,
                                 1813599611228,
                                 1813645366635,
                                 1813595474896,
                                 1813647425765},
                    CrossingCase{"Buenos Aires in its summer",
                                 {-34.61315, -58.37723, 31},
                                 sys_days{2027y / 12 / 21},
                                 1829378227274,
                                 1829430358359,
                                 1829378167224,
                                 1829430418412,
                                 1829372651940,
                                 1829433022413},
                    CrossingCase{"Sydney in its winter",
                                 {-33.86785, 151.20732, 58},
                                 sys_days{2027y / 6 / 21},
                                 1813525194257,
                                 1813560827876,
                                 1813525114199,
                                 1813560907934,
                                 1813520401947,
                                 1813563279257},
                    CrossingCase{"the equator at the equinox",
                                 {0, 0, 0},
                                 sys_days{2027y / 3 / 20},
                                 1805522654611,
                                 1805566245665,
                                 1805522654611,
                                 1805566245665,
                                 1805518991325,
                                 1805568085287},
                    // The sun above the horizon all day, and not 16.1° or 8.5° below it
                    // at midnight.
                    CrossingCase{"Tromsø at midsummer",
                                 {69.6492, 18.9553, 0},
                                 sys_days{2027y / 6 / 21},
                                 NONE,
                                 NONE,
                                 NONE,
                                 NONE,
                                 NONE,
                                 NONE},
                    CrossingCase{"Tromsø two days into its midnight sun",
                                 {69.6492, 18.9553, 0},
                                 sys_days{2027y / 5 / 20},
                                 NONE,
                                 NONE,
                                 NONE,
                                 NONE,
                                 NONE,
                                 NONE},
                    // The sun below the horizon all day but more than 16.1° below it at
                    // midnight: dawn and nightfall without a sunrise.
                    CrossingCase{"Tromsø at midwinter",
                                 {69.6492, 18.9553, 0},
                                 sys_days{2027y / 12 / 21},
                                 NONE,
                                 NONE,
                                 NONE,
                                 NONE,
                                 1829368302637,
                                 1829396562604},
                    CrossingCase{
                        "Tromsø's last sunrise before its polar night, 38 minutes of daylight",
                        {69.6492, 18.9553, 0},
                        sys_days{2027y / 11 / 27},
                        1827310330769,
                        1827312628448,
                        1827310330769,
                        1827312628448,
                        1827292449366,
                        1827324475502},
                    // The equations hold there too: Julian century -20, its longitudes and
                    // anomaly reduced without loss.
                    CrossingCase{"the calendar's first date",
                                 {31.76904, 35.21633, 0},
                                 sys_days{1y / 1 / 1},
                                 -62135579721676,
                                 -62135543358923,
                                 -62135579721676,
                                 -62135543358923,
                                 -62135584383289,
                                 -62135540979297},
                    CrossingCase{"the day before it, for the night of the first date",
                                 {31.76904, 35.21633, 0},
                                 sys_days{0y / 12 / 31},
                                 -62135666134247,
                                 -62135629802329,
                                 -62135666134247,
                                 -62135629802329,
                                 -62135670799299,
                                 -62135627420733},
                    // @hebcal/noaa counts the Julian day of this date one too many: its
                    // moments of 9999-12-30 a day on.
                    CrossingCase{"the calendar's last date",
                                 {31.76904, 35.21633, 0},
                                 sys_days{9999y / 12 / 31},
                                 253402230802418,
                                 253402267556012,
                                 253402230802418,
                                 253402267556012,
                                 253402226184102,
                                 253402269910935}));

TEST(HorizonDip, IsTheAngleDownToTheSeaLevelHorizon) {
    EXPECT_DOUBLE_EQ(horizon_dip(0), 0.0);
    EXPECT_NEAR(horizon_dip(57), 0.24263349034855675, 1e-12);
    EXPECT_NEAR(horizon_dip(786), 0.9009565361926124, 1e-12);
    EXPECT_NEAR(horizon_dip(8848), 3.021243871560283, 1e-12);
    // Below sea level (the Dead Sea's shore) the horizon is the sea-level one.
    EXPECT_DOUBLE_EQ(horizon_dip(-430), 0.0);
    EXPECT_DOUBLE_EQ(sunrise_zenith(0), SUNRISE_ZENITH);
}

// The transit at the solstices, when the declination stands still and the
// sun is as high as long after noon as before it: halfway between sunrise and
// sunset within a second. The equation of time then moves by up to 30
// seconds a day, so that a noon reckoned with the sun of half a day off would
// be seconds away from it.
TEST(SolarNoon, IsHalfwayThroughTheDayAtTheSolstices) {
    for (const sys_days day : {sys_days{2027y / 6 / 21}, sys_days{2027y / 12 / 22}}) {
        for (const Place place :
             {Place{31.76904, 35.21633, 0}, Place{40.71427, -74.00597, 0},
              Place{-36.84853, 174.76349, 0}, Place{51.5, 0, 0}, Place{-10, -179.9, 0}}) {
            const SunCrossings rise_set = sunrise_sunset(place, day);
            const std::optional<SolarTime> noon = solar_noon(place, day);
            ASSERT_TRUE(noon && rise_set.morning && rise_set.evening);
            const SolarTime halfway =
                *rise_set.morning + (*rise_set.evening - *rise_set.morning) / 2;
            EXPECT_LE(std::abs((*noon - halfway).count()), 1000)
                << place.latitude << " " << place.longitude;
        }
    }
}

TEST(SolarNoon, ComesEveryDayEvenWithoutSunriseOrSunset) {
    const Place tromso{69.6492, 18.9553, 0};
    for (const sys_days day : {sys_days{2027y / 6 / 21}, sys_days{2027y / 12 / 21}}) {
        const std::optional<SolarTime> noon = solar_noon(tromso, day);
        ASSERT_TRUE(noon.has_value());
        // 18.96° E: local noon about 10:44 UTC.
        const auto offset = *noon - SolarTime{day};
        EXPECT_GT(offset, 10h + 30min);
        EXPECT_LT(offset, 11h);
    }
    // At midwinter it lies halfway between dawn and nightfall, within the
    // seconds the declination moves the evening.
    const sys_days midwinter{2027y / 12 / 21};
    const SunCrossings twilight = sun_crossings(tromso, midwinter, depression_zenith(16.1));
    ASSERT_TRUE(twilight.morning && twilight.evening);
    const auto halfway = *twilight.morning + (*twilight.evening - *twilight.morning) / 2;
    EXPECT_LE(std::abs((*solar_noon(tromso, midwinter) - halfway).count()), 2000);
}

TEST(Crossings, NoneForAPlaceOffTheEarthOrAZenithThatIsNoNumber) {
    const sys_days day{2027y / 3 / 26};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Place place : {Place{91, 0, 0}, Place{0, 180.5, 0}, Place{nan, 0, 0},
                              Place{0, nan, 0}, Place{0, 0, nan}}) {
        const SunCrossings c = sunrise_sunset(place, day);
        EXPECT_FALSE(c.morning || c.evening) << place.latitude << " " << place.longitude;
        EXPECT_FALSE(solar_noon(place, day).has_value());
    }
    const SunCrossings c = sun_crossings(Place{31.8, 35.2, 0}, day, nan);
    EXPECT_FALSE(c.morning || c.evening);
}

}  // namespace
}  // namespace orv
