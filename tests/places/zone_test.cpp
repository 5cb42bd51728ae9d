// The zones' clocks on the days they change: the spring gap and the autumn
// repeat of Asia/Jerusalem, America/New_York and southern-hemisphere
// Australia/Sydney, America/Havana whose changes come at midnight, and
// Pacific/Kiritimati (UTC+14) with the day it skipped. The moments are
// those of tzdata's rules (the 2024 changes).
#include "places/zone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

namespace orv::places {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// The time defaults to midnight, so utc(2024y / 3 / 29) is 00:00 UTC on that day.
sys_seconds utc(year_month_day day, seconds time = 0s) {
    return sys_days{day} + time;
}

// A local time belongs to no zone until it is converted, so a reading that a clock never shows,
// such as 02:30 in a spring gap, can be written down too.
local_seconds local(year_month_day day, seconds time) {
    return local_days{day} + time;
}

// A fatal assertion cannot be used in a function that returns a value, so an unknown name is
// reported by EXPECT before the result is dereferenced.
Zone zone(const char* name) {
    const Result<Zone> found = find_zone(name);
    EXPECT_TRUE(found.ok()) << name;
    return *found;
}

// The kind tells how to read the two moments. For a unique reading they are equal; for a skipped
// one both are the moment of the jump; for a repeated one they are the earlier and the later
// occurrence.
struct ReadingCase {
    const char* zone;
    local_seconds reading;
    UtcOfLocal::Kind kind;
    sys_seconds first;
    sys_seconds second;
    const char* why;
};

// GoogleTest prints a failing row through this; it must stay in the namespace of ReadingCase to be
// found.
std::ostream& operator<<(std::ostream& os, const ReadingCase& c) {
    return os << c.zone << ": " << c.why;
}

class LocalReading : public testing::TestWithParam<ReadingCase> {};

// All three values are checked for each kind, so the second moment has to be filled in even where
// it only repeats the first.
TEST_P(LocalReading, TakesTheClockBackToUtc) {
    const ReadingCase& c = GetParam();
    const UtcOfLocal got = to_utc(c.reading, zone(c.zone));
    EXPECT_EQ(got.kind, c.kind);
    EXPECT_EQ(got.first, c.first);
    EXPECT_EQ(got.second, c.second);
}

using Kind = UtcOfLocal::Kind;

// In Jerusalem 01:30 on 27 October 2024 comes first at UTC+3, which is 22:30 UTC, and again at
// UTC+2, which is 23:30 UTC. Kiritimati went from UTC-10 to UTC+14 at 10:00 UTC on 31 December
// 1994, so midnight starting the 31st became midnight of 1 January, and noon of the 31st maps to
// that jump.
INSTANTIATE_TEST_SUITE_P(
    ChangeDays, LocalReading,
    testing::Values(
        ReadingCase{"Asia/Jerusalem", local(2024y / 3 / 29, 2h + 30min), Kind::skipped,
                    utc(2024y / 3 / 29), utc(2024y / 3 / 29), "02:00 jumps to 03:00"},
        ReadingCase{"Asia/Jerusalem", local(2024y / 3 / 29, 3h), Kind::unique, utc(2024y / 3 / 29),
                    utc(2024y / 3 / 29), "the first reading after the gap"},
        ReadingCase{"Asia/Jerusalem", local(2024y / 3 / 29, 1h + 59min + 59s), Kind::unique,
                    utc(2024y / 3 / 28, 23h + 59min + 59s), utc(2024y / 3 / 28, 23h + 59min + 59s),
                    "the last reading before it"},
        ReadingCase{"Asia/Jerusalem", local(2024y / 10 / 27, 1h + 30min), Kind::repeated,
                    utc(2024y / 10 / 26, 22h + 30min), utc(2024y / 10 / 26, 23h + 30min),
                    "02:00 goes back to 01:00"},
        ReadingCase{"America/New_York", local(2024y / 3 / 10, 2h + 30min), Kind::skipped,
                    utc(2024y / 3 / 10, 7h), utc(2024y / 3 / 10, 7h), "02:00 jumps to 03:00"},
        ReadingCase{"America/New_York", local(2024y / 11 / 3, 1h + 30min), Kind::repeated,
                    utc(2024y / 11 / 3, 5h + 30min), utc(2024y / 11 / 3, 6h + 30min),
                    "02:00 goes back to 01:00"},
        ReadingCase{"Australia/Sydney", local(2024y / 4 / 7, 2h + 30min), Kind::repeated,
                    utc(2024y / 4 / 6, 15h + 30min), utc(2024y / 4 / 6, 16h + 30min),
                    "April: 03:00 goes back to 02:00"},
        ReadingCase{"Australia/Sydney", local(2024y / 10 / 6, 2h + 30min), Kind::skipped,
                    utc(2024y / 10 / 5, 16h), utc(2024y / 10 / 5, 16h),
                    "October: 02:00 jumps to 03:00"},
        ReadingCase{"Pacific/Kiritimati", local(1994y / 12 / 31, 12h), Kind::skipped,
                    utc(1994y / 12 / 31, 10h), utc(1994y / 12 / 31, 10h),
                    "the whole of 31 December 1994 was skipped"},
        ReadingCase{"Pacific/Kiritimati", local(2024y / 1 / 1, 0h), Kind::unique,
                    utc(2023y / 12 / 31, 10h), utc(2023y / 12 / 31, 10h), "UTC+14"},
        // After 2037 the zones' files list no more changes: the rule at
        // their end still moves the clocks.
        ReadingCase{"America/New_York", local(2040y / 3 / 11, 2h + 30min), Kind::skipped,
                    utc(2040y / 3 / 11, 7h), utc(2040y / 3 / 11, 7h), "2040: 02:00 jumps to 03:00"},
        ReadingCase{"Asia/Jerusalem", local(2050y / 10 / 30, 1h + 30min), Kind::repeated,
                    utc(2050y / 10 / 29, 22h + 30min), utc(2050y / 10 / 29, 23h + 30min),
                    "2050: 02:00 goes back to 01:00"}));

// The length is in whole hours, which suits the zones listed; a zone that moves its clock by half
// an hour would need a finer unit.
struct SpanCase {
    const char* zone;
    year_month_day date;
    sys_seconds begin;
    hours length;
    const char* why;
};

std::ostream& operator<<(std::ostream& os, const SpanCase& c) {
    return os << c.zone << ": " << c.why;
}

class CivilDay : public testing::TestWithParam<SpanCase> {};

// The date is passed as a count of days and stands for a civil date in the zone, not for midnight
// UTC.
TEST_P(CivilDay, SpansTheUtcMomentsOfItsClock) {
    const SpanCase& c = GetParam();
    const DaySpan span = day_span(sys_days{c.date}, zone(c.zone));
    EXPECT_EQ(span.begin, c.begin);
    EXPECT_EQ(span.length(), c.length);
}

// In Jerusalem 29 March 2024 starts at UTC+2, 22:00 UTC the day before, and ends at UTC+3, 21:00
// UTC, so it lasts 23 hours. Havana's 3 November starts at the first midnight, 04:00 UTC, and ends
// at 05:00 UTC the next day, 25 hours later. A skipped day begins and ends at the same moment, the
// jump.
INSTANTIATE_TEST_SUITE_P(
    ChangeDays, CivilDay,
    testing::Values(
        SpanCase{"Asia/Jerusalem", 2024y / 3 / 29, utc(2024y / 3 / 28, 22h), 23h, "spring"},
        SpanCase{"Asia/Jerusalem", 2024y / 10 / 27, utc(2024y / 10 / 26, 21h), 25h, "autumn"},
        SpanCase{"Asia/Jerusalem", 2024y / 10 / 28, utc(2024y / 10 / 27, 22h), 24h, "after"},
        SpanCase{"America/New_York", 2024y / 3 / 10, utc(2024y / 3 / 10, 5h), 23h, "spring"},
        SpanCase{"America/New_York", 2024y / 11 / 3, utc(2024y / 11 / 3, 4h), 25h, "autumn"},
        SpanCase{"Australia/Sydney", 2024y / 4 / 7, utc(2024y / 4 / 6, 13h), 25h, "April"},
        SpanCase{"Australia/Sydney", 2024y / 10 / 6, utc(2024y / 10 / 5, 14h), 23h, "October"},
        SpanCase{"America/Havana", 2024y / 3 / 10, utc(2024y / 3 / 10, 5h), 23h,
                 "midnight skipped: the day begins at the jump, 01:00"},
        SpanCase{"America/Havana", 2024y / 11 / 3, utc(2024y / 11 / 3, 4h), 25h,
                 "midnight twice: the day begins at the first"},
        SpanCase{"Pacific/Kiritimati", 2024y / 1 / 1, utc(2023y / 12 / 31, 10h), 24h, "UTC+14"},
        SpanCase{"Pacific/Kiritimati", 1994y / 12 / 30, utc(1994y / 12 / 30, 10h), 24h,
                 "the last day at UTC-10"},
        SpanCase{"Pacific/Kiritimati", 1994y / 12 / 31, utc(1994y / 12 / 31, 10h), 0h,
                 "the skipped day is empty"},
        SpanCase{"Australia/Sydney", 2090y / 10 / 1, utc(2090y / 9 / 30, 14h), 23h,
                 "October 2090, past the file's listed changes"}));

// Several rows stand in pairs around a change: at 00:00 UTC on 29 March 2024 Jerusalem reads
// 03:00, and a second earlier it reads 01:59:59 with the old offset and abbreviation.
TEST(ToLocal, ReadsTheZonesClockWithItsOffsetAndAbbreviation) {
    struct Case {
        const char* zone;
        sys_seconds moment;
        year_month_day date;
        // This is what the clock shows, not the time passed since the day began: at 03:00 on 29
        // March 2024 only two hours of the day have gone by in Jerusalem.
        seconds time_of_day;
        // Offsets are positive east of Greenwich, so New York has -4h in summer, and the type
        // holds whole hours only.
        hours offset;
        bool daylight_saving;
        const char* abbreviation;
    };
    const Case cases[] = {
        {"Asia/Jerusalem", utc(2024y / 1 / 1, 12h), 2024y / 1 / 1, 14h, 2h, false, "IST"},
        {"Asia/Jerusalem", utc(2024y / 3 / 29), 2024y / 3 / 29, 3h, 3h, true, "IDT"},
        {"Asia/Jerusalem", utc(2024y / 3 / 29) - 1s, 2024y / 3 / 29, 2h - 1s, 2h, false, "IST"},
        {"America/New_York", utc(2024y / 7 / 1, 12h), 2024y / 7 / 1, 8h, -4h, true, "EDT"},
        {"America/New_York", utc(2024y / 11 / 3, 6h), 2024y / 11 / 3, 1h, -5h, false, "EST"},
        {"Australia/Sydney", utc(2024y / 1 / 15), 2024y / 1 / 15, 11h, 11h, true, "AEDT"},
        {"Australia/Sydney", utc(2024y / 7 / 15), 2024y / 7 / 15, 10h, 10h, false, "AEST"},
        {"Pacific/Kiritimati", utc(2024y / 1 / 1, 10h), 2024y / 1 / 2, 0h, 14h, false, "+14"},
        {"Pacific/Kiritimati", utc(1994y / 12 / 31, 10h) - 1s, 1994y / 12 / 30, 24h - 1s, -10h,
         false, "-10"},
    };
    for (const Case& c : cases) {
        const LocalTime got = to_local(c.moment, zone(c.zone));
        // The checks below do not say which row they belong to; this adds zone and abbreviation to
        // each failure in the loop.
        SCOPED_TRACE(std::string(c.zone) + " " + c.abbreviation);
        EXPECT_EQ(got.date, sys_days{c.date});
        EXPECT_EQ(got.time_of_day, c.time_of_day);
        EXPECT_EQ(got.offset, c.offset);
        EXPECT_EQ(got.daylight_saving, c.daylight_saving);
        EXPECT_EQ(got.abbreviation, c.abbreviation);
        // Reading minus offset must lead back to the moment. Taking hours from a local time leaves
        // a local time, so the moment's own count is wrapped as one to be compared.
        EXPECT_EQ(got.local() - c.offset, local_seconds{c.moment.time_since_epoch()});
    }
}

// Only the exact name of a zone is accepted. Some of these would lead to something within the zone
// directory, such as the directory Asia, the table iso3166.tab or a real zone by a roundabout
// path, and they are unknown names all the same.
TEST(FindZone, NamesTheZoneItDoesNotKnow) {
    for (const char* name :
         {"Mars/Olympus_Mons", "asia/jerusalem", "", "../../etc/passwd", "/usr/share/zoneinfo/UTC",
          "Asia/../Asia/Jerusalem", "Asia", "iso3166.tab", "Asia/Jerusalem\n", "Europe//London"}) {
        const Result<Zone> found = find_zone(name);
        ASSERT_FALSE(found.ok()) << name;
        // The name is repeated unchanged, even when it is empty or ends in a line break.
        EXPECT_EQ(found.error(), "unknown time zone '" + std::string(name) + "'");
    }
    const Result<Zone> link = find_zone("Asia/Tel_Aviv");
    ASSERT_TRUE(link.ok());
    // Asia/Tel_Aviv is a link to Asia/Jerusalem, and the zone keeps the name it was asked for.
    EXPECT_EQ(link->name(), "Asia/Tel_Aviv");
}

}  // namespace
}  // namespace orv::places
