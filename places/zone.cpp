#include "places/zone.h"

#include <date/tz.h>

#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>

namespace orv::places {
namespace {

using std::chrono::local_seconds;
using std::chrono::seconds;
using std::chrono::sys_days;
using std::chrono::sys_seconds;

// The date library has a local clock of its own; its counts are those of
// std::chrono's.
date::local_seconds to_date_local(local_seconds t) {
    return date::local_seconds{t.time_since_epoch()};
}

}  // namespace

Result<Zone> find_zone(std::string_view name) {
    const std::string text(name);
    try {
        return Zone(text, date::locate_zone(text));
    } catch (const std::exception&) {
        // locate_zone says only that the name is not in the database; the
        // database that cannot be read at all says so in the same way.
        return Error{"unknown time zone '" + text + "'"};
    }
}

// The database's transitions end in 2037 in its files; later years follow
// the rule at each file's end (its POSIX TZ string), which the C library
// applies and the transitions alone do not. The zone's clock is read there
// through localtime_r with TZ set to the zone, set again only when the zone
// changes.
LocalTime to_local(sys_seconds utc, const Zone& zone) {
    static std::string current;  // the zone TZ was last set to
    if (current != zone.name()) {
        ::setenv("TZ", (":" + zone.name()).c_str(), 1);
        ::tzset();
        current = zone.name();
    }
    const std::time_t t = static_cast<std::time_t>(utc.time_since_epoch().count());
    std::tm tm{};
    if (::localtime_r(&t, &tm) == nullptr) {
        const date::sys_info info = zone.database_zone().get_info(utc);
        const local_seconds local{utc.time_since_epoch() + info.offset};
        const auto day = std::chrono::floor<std::chrono::days>(local);
        return LocalTime{sys_days{day.time_since_epoch()}, local - day, info.offset,
                         info.save != std::chrono::minutes{0}, info.abbrev};
    }
    const seconds offset{tm.tm_gmtoff};
    const local_seconds local{utc.time_since_epoch() + offset};
    const auto day = std::chrono::floor<std::chrono::days>(local);
    return LocalTime{sys_days{day.time_since_epoch()}, local - day, offset, tm.tm_isdst > 0,
                     tm.tm_zone ? std::string(tm.tm_zone) : std::string()};
}

UtcOfLocal to_utc(local_seconds reading, const Zone& zone) {
    const date::local_info info = zone.database_zone().get_info(to_date_local(reading));
    const seconds since_epoch = reading.time_since_epoch();
    switch (info.result) {
        case date::local_info::nonexistent:
            // The gap lies between the two periods: the jump is where the
            // first ends.
            return {UtcOfLocal::Kind::skipped, info.first.end, info.first.end};
        case date::local_info::ambiguous:
            return {UtcOfLocal::Kind::repeated, sys_seconds{since_epoch - info.first.offset},
                    sys_seconds{since_epoch - info.second.offset}};
        default:
            break;
    }
    const sys_seconds moment{since_epoch - info.first.offset};
    return {UtcOfLocal::Kind::unique, moment, moment};
}

DaySpan day_span(sys_days civil_date, const Zone& zone) {
    const auto midnight = [](sys_days day) {
        return local_seconds{std::chrono::duration_cast<seconds>(day.time_since_epoch())};
    };
    const sys_seconds begin = to_utc(midnight(civil_date), zone).first;
    const sys_seconds end = to_utc(midnight(civil_date + std::chrono::days{1}), zone).first;
    return DaySpan{begin, end};
}

}  // namespace orv::places
