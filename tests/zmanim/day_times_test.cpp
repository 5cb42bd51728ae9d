// The day's times as @hebcal/core's Zmanim gives them, on days where each
// definition shows: from a height and at sea level (which times the height
// moves and which it leaves), the southern winter, the polar night (dawn and
// nightfall without a sunrise, and so no hours), and the calendar's first and
// last dates. tests/zmanim/test_solar_peers.py compares whole years.
#include "zmanim/day_times.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>

namespace orv {
namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;

constexpr int64_t NONE = std::numeric_limits<int64_t>::min();

// The times in milliseconds since 1970-01-01 UTC, in DayTimes' order.
struct Expected {
    int64_t alot_hashachar, misheyakir, misheyakir_machmir, sunrise, sea_level_sunrise,
        sof_zman_shma, sof_zman_shma_mga, sof_zman_tfilla, sof_zman_tfilla_mga, chatzot,
        mincha_gedola, mincha_ketana, plag_hamincha, sunset, sea_level_sunset, tzeit, chatzot_night;
};

struct DayCase {
    const char* why;
    Place place;
    sys_days day;
    bool use_elevation;
    Expected want;
};

std::ostream& operator<<(std::ostream& os, const DayCase& c) {
    return os << c.why;
}

void expect_at(const std::optional<SolarTime>& got, int64_t want, const char* what) {
    if (want == NONE) {
        EXPECT_FALSE(got.has_value()) << what;
        return;
    }
    ASSERT_TRUE(got.has_value()) << what << " is none";
    EXPECT_EQ(got->time_since_epoch().count(), want) << what;
}

class DayTimesOf : public testing::TestWithParam<DayCase> {};

TEST_P(DayTimesOf, AreThePeersTimes) {
    const DayCase& c = GetParam();
    const DayTimes t = day_times(c.place, c.day, {.use_elevation = c.use_elevation});
    const Expected& w = c.want;
    expect_at(t.alot_hashachar, w.alot_hashachar, "alot_hashachar");
    expect_at(t.misheyakir, w.misheyakir, "misheyakir");
    expect_at(t.misheyakir_machmir, w.misheyakir_machmir, "misheyakir_machmir");
    expect_at(t.sunrise, w.sunrise, "sunrise");
    expect_at(t.sea_level_sunrise, w.sea_level_sunrise, "sea_level_sunrise");
    expect_at(t.sof_zman_shma, w.sof_zman_shma, "sof_zman_shma");
    expect_at(t.sof_zman_shma_mga, w.sof_zman_shma_mga, "sof_zman_shma_mga");
    expect_at(t.sof_zman_tfilla, w.sof_zman_tfilla, "sof_zman_tfilla");
    expect_at(t.sof_zman_tfilla_mga, w.sof_zman_tfilla_mga, "sof_zman_tfilla_mga");
    expect_at(t.chatzot, w.chatzot, "chatzot");
    expect_at(t.mincha_gedola, w.mincha_gedola, "mincha_gedola");
    expect_at(t.mincha_ketana, w.mincha_ketana, "mincha_ketana");
    expect_at(t.plag_hamincha, w.plag_hamincha, "plag_hamincha");
    expect_at(t.sunset, w.sunset, "sunset");
    expect_at(t.sea_level_sunset, w.sea_level_sunset, "sea_level_sunset");
    expect_at(t.tzeit, w.tzeit, "tzeit");
    expect_at(t.chatzot_night, w.chatzot_night, "chatzot_night");
}

constexpr Place JERUSALEM{31.76904, 35.21633, 786};

INSTANTIATE_TEST_SUITE_P(
    Days, DayTimesOf,
    testing::Values(
        // The height moves sunrise, sunset, the GRA's hours and the night's
        // midpoint; not the depression times, chatzot or the MGA's hours.
        DayCase{"Jerusalem from 786 m",
                JERUSALEM,
                sys_days{2027y / 3 / 26},
                true,
                {1806027798000, 1806029121000, 1806029493000, 1806031896000, 1806032150000,
                 1806043101000, 1806041068250, 1806046836000, 1806045481000, 1806054307000,
                 1806056174000, 1806067380000, 1806072049000, 1806076718000, 1806076463000,
                 1806078640000, 1806011087000}},
        DayCase{"Jerusalem with its elevation not used",
                JERUSALEM,
                sys_days{2027y / 3 / 26},
                false,
                {1806027798000, 1806029121000, 1806029493000, 1806032150000, 1806032150000,
                 1806043228000, 1806041068250, 1806046921000, 1806045481000, 1806054307000,
                 1806056153000, 1806067231000, 1806071847000, 1806076463000, 1806076463000,
                 1806078640000, 1806011086500}},
        DayCase{"Sydney from 58 m in its winter",
                {-33.86785, 151.20732, 58},
                sys_days{2027y / 6 / 21},
                true,
                {1813520401000, 1813521810000, 1813522212000, 1813525114000, 1813525194000,
                 1813534062000, 1813531942250, 1813537045000, 1813535631666, 1813543011000,
                 1813544502000, 1813553450000, 1813557179000, 1813560907000, 1813560827000,
                 1813563279000, 1813499804500}},
        // Dawn and nightfall by the sun's depression; no sunrise, so no
        // hours of either reckoning, no chatzot and no midnight.
        DayCase{"Tromsø at midwinter",
                {69.6492, 18.9553, 0},
                sys_days{2027y / 12 / 21},
                false,
                {1829368302000, 1829372027000, 1829373206000, NONE, NONE, NONE, NONE, NONE, NONE,
                 NONE, NONE, NONE, NONE, NONE, NONE, 1829396562000, NONE}},
        // The night's midpoint needs the sunset of 0000-12-31, one day before
        // the calendar: halfway between -62135629803 s and this sunrise.
        // (@hebcal/core takes that day for 1900-12-31, as a two-digit year,
        // and gives a midnight in the tenth century.)
        DayCase{
            "the calendar's first date",
            {31.76904, 35.21633, 0},
            sys_days{1y / 1 / 1},
            false,
            {-62135584384000, -62135583010000, -62135582618000, -62135579722000, -62135579722000,
             -62135570631000, -62135572791250, -62135567601000, -62135569041000, -62135561541000,
             -62135560026000, -62135550935000, -62135547147000, -62135543359000, -62135543359000,
             -62135540980000, -62135604762500}},
        // @hebcal/noaa counts the Julian day of this date one too many: its
        // times of 9999-12-30 a day on.
        DayCase{
            "the calendar's last date",
            {31.76904, 35.21633, 0},
            sys_days{9999y / 12 / 31},
            false,
            {253402226184000, 253402227546000, 253402227935000, 253402230802000, 253402230802000,
             253402239990000, 253402237830500, 253402243053000, 253402241613333, 253402249179000,
             253402250710000, 253402259899000, 253402263727000, 253402267556000, 253402267556000,
             253402269910000, 253402205964500}}));

// The GRA's hour is a whole number of milliseconds, rounded down: on these
// days the exact twelfth of the daylight would give a second later.
TEST(DayTimes, GraHoursInWholeMilliseconds) {
    const Place ashdod{31.79213, 34.64966, 27};
    const DayTimes january = day_times(ashdod, sys_days{2027y / 1 / 11});
    expect_at(january.plag_hamincha, 1799675538000, "plag_hamincha");
    const DayTimes march = day_times(ashdod, sys_days{2027y / 3 / 28});
    expect_at(march.chatzot, 1806227206000, "chatzot");
}

TEST(DayTimes, NightfallAtTheDepressionAsked) {
    const sys_days day{2027y / 3 / 26};
    // The three medium stars (7.083°) and a deeper 16.1°; the same from any
    // height.
    for (const auto& [depression, want] :
         {std::pair{7.083, int64_t{1806078236000}}, std::pair{16.1, int64_t{1806080824000}}}) {
        const DayTimes t =
            day_times(JERUSALEM, day, {.use_elevation = true, .tzeit_depression = depression});
        expect_at(t.tzeit, want, "tzeit");
    }
}

TEST(DayTimes, AllNoneInThePolarDay) {
    const DayTimes t = day_times({69.6492, 18.9553, 0}, sys_days{2027y / 6 / 21});
    for (const std::optional<SolarTime>& time :
         {t.alot_hashachar, t.misheyakir, t.misheyakir_machmir, t.sunrise, t.sea_level_sunrise,
          t.sof_zman_shma, t.sof_zman_shma_mga, t.sof_zman_tfilla, t.sof_zman_tfilla_mga, t.chatzot,
          t.mincha_gedola, t.mincha_ketana, t.plag_hamincha, t.sunset, t.sea_level_sunset, t.tzeit,
          t.chatzot_night}) {
        EXPECT_FALSE(time.has_value());
    }
}

}  // namespace
}  // namespace orv
