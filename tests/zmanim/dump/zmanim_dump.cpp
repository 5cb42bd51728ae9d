// The day's times of any places and days, for the checks that compare them
// with the peers from Python. Reads lines "LATITUDE LONGITUDE ELEVATION
// YYYY-MM-DD" (degrees north and east, metres) on standard input and writes
// one line for each: the day's times as seconds since 1970-01-01 UTC with
// their milliseconds, as NAME=SECONDS, NAME=- where a time is none. Sunrise
// and sunset are seen from the elevation given (0 for sea level); nightfall
// is at the sun's 8.5° depression. A line that cannot be read is an error on
// standard error and exit status 2.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "zmanim/day_times.h"

namespace {

using orv::SolarTime;

void put(std::string& out, const char* name, const std::optional<SolarTime>& t) {
    out += ' ';
    out += name;
    out += '=';
    if (!t) {
        out += '-';
        return;
    }
    const long long ms = t->time_since_epoch().count();
    const long long size = ms < 0 ? -ms : ms;
    char text[40];
    std::snprintf(text, sizeof text, "%s%lld.%03lld", ms < 0 ? "-" : "", size / 1000, size % 1000);
    out += text;
}

std::optional<std::chrono::sys_days> parse_day(const std::string& text) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    char dash1 = 0;
    char dash2 = 0;
    std::istringstream in(text);
    if (!(in >> y >> dash1 >> m >> dash2 >> d) || dash1 != '-' || dash2 != '-') return {};
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m},
                                          std::chrono::day{d}};
    if (!ymd.ok()) return {};
    return std::chrono::sys_days{ymd};
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    std::string out;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        orv::Place place;
        std::string date;
        if (!(in >> place.latitude >> place.longitude >> place.elevation >> date)) {
            std::cerr << "orv_zmanim_dump: cannot read \"" << line << "\"\n";
            return 2;
        }
        const std::optional<std::chrono::sys_days> day = parse_day(date);
        if (!day) {
            std::cerr << "orv_zmanim_dump: not a date: " << date << "\n";
            return 2;
        }
        const orv::DayTimes t = orv::day_times(place, *day, {.use_elevation = true});
        out = date;
        put(out, "alotHaShachar", t.alot_hashachar);
        put(out, "misheyakir", t.misheyakir);
        put(out, "misheyakirMachmir", t.misheyakir_machmir);
        put(out, "sunrise", t.sunrise);
        put(out, "seaLevelSunrise", t.sea_level_sunrise);
        put(out, "sofZmanShma", t.sof_zman_shma);
        put(out, "sofZmanShmaMGA", t.sof_zman_shma_mga);
        put(out, "sofZmanTfilla", t.sof_zman_tfilla);
        put(out, "sofZmanTfillaMGA", t.sof_zman_tfilla_mga);
        put(out, "chatzot", t.chatzot);
        put(out, "minchaGedola", t.mincha_gedola);
        put(out, "minchaKetana", t.mincha_ketana);
        put(out, "plagHaMincha", t.plag_hamincha);
        put(out, "sunset", t.sunset);
        put(out, "seaLevelSunset", t.sea_level_sunset);
        put(out, "tzeit", t.tzeit);
        put(out, "chatzotNight", t.chatzot_night);
        out += '\n';
        std::cout << out;
    }
    return std::cout.flush() ? 0 : 2;
}
