#include "places/zone.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>

namespace orv::places {
namespace {

using std::chrono::local_seconds;
using std::chrono::seconds;
using std::chrono::sys_days;
using std::chrono::sys_seconds;

constexpr std::string_view ZONEINFO = "/usr/share/zoneinfo/";
constexpr std::size_t LONGEST_NAME = 255;

bool is_zone_name(std::string_view name) {
    if (name.empty() || name.size() > LONGEST_NAME || name.front() == '/' || name.back() == '/') {
        return false;
    }
    std::size_t part_begin = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            const std::string_view part = name.substr(part_begin, i - part_begin);
            if (part.empty() || part == "." || part == "..") return false;
            part_begin = i + 1;
            continue;
        }
        const char c = name[i];
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '+' || c == '.';
        if (!allowed) return false;
    }
    return true;
}

// The C library's clock set to the zone: TZ set again only when the zone
// changes, so that a run over many moments of one zone reads its file once.
void select_zone(const Zone& zone) {
    static std::string current;  // the zone TZ was last set to
    if (current != zone.name()) {
        ::setenv("TZ", (":" + zone.name()).c_str(), 1);
        ::tzset();
        current = zone.name();
    }
}

// The zone's offset from UTC at a moment; nullopt where the C library cannot
// read the moment (beyond the years of its time_t arithmetic).
std::optional<seconds> offset_at(sys_seconds utc, const Zone& zone) {
    select_zone(zone);
    const std::time_t t = static_cast<std::time_t>(utc.time_since_epoch().count());
    std::tm tm{};
    if (::localtime_r(&t, &tm) == nullptr) return std::nullopt;
    return seconds{tm.tm_gmtoff};
}

}  // namespace

Result<Zone> find_zone(std::string_view name) {
    const std::string text(name);
    const auto unknown = [&] { return Error{"unknown time zone '" + text + "'"}; };
    if (!is_zone_name(name)) return unknown();
    std::ifstream file(std::string(ZONEINFO) + text, std::ios::binary);
    char magic[4] = {};
    if (!file.read(magic, sizeof magic) || std::string_view(magic, sizeof magic) != "TZif") {
        return unknown();
    }
    return Zone(text);
}

LocalTime to_local(sys_seconds utc, const Zone& zone) {
    select_zone(zone);
    const std::time_t t = static_cast<std::time_t>(utc.time_since_epoch().count());
    std::tm tm{};
    const bool read = ::localtime_r(&t, &tm) != nullptr;
    const seconds offset{read ? tm.tm_gmtoff : 0};
    const local_seconds local{utc.time_since_epoch() + offset};
    const auto day = std::chrono::floor<std::chrono::days>(local);
    return LocalTime{sys_days{day.time_since_epoch()}, local - day, offset, read && tm.tm_isdst > 0,
                     read && tm.tm_zone ? std::string(tm.tm_zone) : std::string("UTC")};
}

// A reading is shown by the moments reading - offset whose offset is that
// offset. The offsets tried are those in force two days before and two days
// after (the widest change of a zone, Kiritimati's, is a day): a reading
// either side of a change is taken back by one of them, and a reading in a
// gap by neither, the jump then lying between the two moments they give.
UtcOfLocal to_utc(local_seconds reading, const Zone& zone) {
    const sys_seconds as_utc{reading.time_since_epoch()};
    const std::optional<seconds> before = offset_at(as_utc - std::chrono::days{2}, zone);
    const std::optional<seconds> after = offset_at(as_utc + std::chrono::days{2}, zone);
    if (!before || !after) return {UtcOfLocal::Kind::unique, as_utc, as_utc};
    const sys_seconds by_before = as_utc - *before;
    const sys_seconds by_after = as_utc - *after;
    const bool before_shows = offset_at(by_before, zone) == *before;
    const bool after_shows = *after != *before && offset_at(by_after, zone) == *after;
    if (before_shows && after_shows) {
        // Set back: the reading comes twice, first at the larger offset.
        return {UtcOfLocal::Kind::repeated, std::min(by_before, by_after),
                std::max(by_before, by_after)};
    }
    if (before_shows) return {UtcOfLocal::Kind::unique, by_before, by_before};
    if (after_shows) return {UtcOfLocal::Kind::unique, by_after, by_after};
    // A gap: the moment of the jump, the first whose offset is the later one,
    // lies between by_after and by_before (the later offset is the larger).
    sys_seconds low = std::min(by_before, by_after);
    sys_seconds high = std::max(by_before, by_after);
    while (high - low > seconds{1}) {
        const sys_seconds middle = low + (high - low) / 2;
        (offset_at(middle, zone) == *after ? high : low) = middle;
    }
    if (offset_at(low, zone) == *after) high = low;
    return {UtcOfLocal::Kind::skipped, high, high};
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
