// Time zones of the IANA database as the system keeps it (/usr/share/zoneinfo):
// a UTC moment read on a zone's clock, a clock reading of a zone taken back to
// UTC, and the span of UTC that one civil date of a zone covers. Daylight
// saving and every past change of a zone's offset are the database's; the
// computations here only read it, through the C library, which also follows
// the rule at the end of each zone's file for the years after its last
// listed change (2037).
//
// The C library reads a zone's clock as the process's TZ says, so these
// functions set TZ to the zone they are asked about (and leave it so): a
// program that reads the local time itself must not rely on TZ meanwhile.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>

#include "print/writer/result.h"

namespace orv::places {

// A zone of the database, found by its name.
class Zone {
public:
    // The name the zone was found by ("Asia/Jerusalem"; a link such as
    // "Asia/Tel_Aviv" keeps its own name).
    const std::string& name() const { return name_; }

private:
    friend Result<Zone> find_zone(std::string_view name);
    explicit Zone(std::string name) : name_(std::move(name)) {}

    std::string name_;
};

// The zone of that name, or an error naming it ("unknown time zone 'X'").
// Names are matched exactly, as the database spells them: a name is a
// relative path of the database's directory (letters, digits, '_', '-', '+'
// and '.', no part "." or ".."), whose file is a zone's (it begins "TZif").
Result<Zone> find_zone(std::string_view name);

// A moment as a zone's clock shows it.
struct LocalTime {
    std::chrono::sys_days date;          // the civil date (a day number, as the calendar counts)
    std::chrono::seconds time_of_day{};  // since the local midnight, 0..86399
    std::chrono::seconds offset{};       // local time minus UTC, daylight saving included
    bool daylight_saving = false;
    std::string abbreviation;  // as the database gives it: "IST", "IDT", "+14"

    // The clock reading as one count of seconds from 1970-01-01 00:00 local.
    std::chrono::local_seconds local() const {
        return std::chrono::local_seconds{date.time_since_epoch() + time_of_day};
    }
};

// The moment `utc` on the clock of `zone`.
LocalTime to_local(std::chrono::sys_seconds utc, const Zone& zone);

// What a clock reading of a zone is in UTC. Around a change of offset a
// reading may never be shown (the clock jumps over it) or be shown twice (the
// clock is set back over it).
struct UtcOfLocal {
    enum class Kind { unique, skipped, repeated };
    Kind kind = Kind::unique;
    // unique: both are the one moment. repeated: the earlier and the later
    // moment that show the reading. skipped: both are the moment of the jump,
    // the first one the clock shows after the gap.
    std::chrono::sys_seconds first;
    std::chrono::sys_seconds second;
};

UtcOfLocal to_utc(std::chrono::local_seconds reading, const Zone& zone);

// The UTC moments of one civil date of a zone: [begin, end). It begins at
// the first moment the zone's clock shows that date, so a day whose midnight
// is skipped begins at the jump and one whose midnight comes twice at the
// first; a day the zone skipped altogether (Pacific/Kiritimati's
// 31 December 1994) is empty, begin == end. Days of a change of offset are
// 23 or 25 hours long (or another length, as the change is).
struct DaySpan {
    std::chrono::sys_seconds begin;
    std::chrono::sys_seconds end;
    std::chrono::seconds length() const { return end - begin; }
};

DaySpan day_span(std::chrono::sys_days civil_date, const Zone& zone);

}  // namespace orv::places
