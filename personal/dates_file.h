// The dates file: the user's own dates, one a line, at
// $XDG_CONFIG_HOME/orvanel/dates (~/.config/orvanel/dates when
// XDG_CONFIG_HOME is unset, empty or not absolute). Its lines:
//
//     # The family's dates.
//     yahrzeit 1957-12-29: Menachem Mendel ben Yosef
//     yahrzeit 1990-03-04 after-sunset: Sarah bat Avraham
//     birthday 2001-09-11: Dina
//     anniversary 2010-06-20 after sunset: Our wedding
//     event 15 Shvat: Planting at the community garden
//     event Adar I 14: Purim Katan
//
// - KIND DATE [after-sunset]: TEXT for KIND yahrzeit, birthday or
//   anniversary, DATE a civil date YYYY-MM-DD of years 0001..9999;
//   "after-sunset" (or "after sunset") says that it happened after sunset, so
//   that its Hebrew date is the next day's.
// - event DAY MONTH: TEXT or event MONTH DAY: TEXT, a date of every Hebrew
//   year: DAY 1..30 (the first word when it is a number, otherwise the
//   last: "event Adar 1:" is the first of Adar, "event Adar 1 14:" the 14th
//   of Adar I), MONTH a month's name as orv-date reads it
//   (date/hebrew_text_utf8.h), never a number, since a month's number shifts
//   in a leap year. Plain Adar is the Adar of a common year and Adar II of a
//   leap year, where the year's festivals of Adar fall; Adar I is Adar I of a
//   leap year and the one Adar of a common year.
// The kind's word is read in any case; the first ':' ends the date, and the
// text after it (UTF-8, blanks at either end dropped) must not be empty.
//
// The lines of hebcal's own files are read as they stand, so that a user's
// files can be brought unchanged, and may be mixed with the lines above:
// - MONTH DAY YEAR TEXT (hebcal -Y): a yahrzeit on the civil date MONTH/DAY/
//   YEAR, the three numbers in digits; a line that begins with a digit is one.
// - MONTH DAY TEXT (hebcal -I): an event on DAY (1..30) of MONTH, a month's
//   name in one word ("Adar1", "Sh'vat"); a line that begins with neither a
//   digit nor a kind is one.
// In both the fields are separated by blanks and TEXT may be empty.
//
// Blank lines and lines whose first character that is not a blank is '#'
// are skipped. A UTF-8 byte order mark may begin the file and a carriage
// return end any line. A day that its month never has (30 Tevet, 30 Adar) is
// an error; 30 Cheshvan, 30 Kislev and 30 Adar I, which only some years
// have, are not. Any fault of a line, a NUL, bytes that are not UTF-8 and
// control characters other than the tab included, is the one error
// "FILE:LINE: what is wrong" of the first such line, and then no entry of
// the file is taken. The reading is pure: the caller reads the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/hebrew_month.h"
#include "config/config_path.h"
#include "date/calendar_day.h"
#include "print/writer/result.h"

namespace orv::personal {

enum class DateKind : uint8_t { yahrzeit, birthday, anniversary, event };

// The word that writes a kind in the file ("yahrzeit" ...).
std::string_view kind_word(DateKind kind);

// One line of the file that holds a date.
struct DatesEntry {
    DateKind kind = DateKind::event;
    int line = 0;  // 1.. in the file
    // yahrzeit, birthday, anniversary: the civil date, and whether it was
    // after sunset.
    date::CivilDay civil{};
    bool after_sunset = false;
    // event: the month by what it is, and the day 1..30.
    HebrewMonth month = HebrewMonth::tishre;
    int16_t day = 0;
    std::string text;

    friend bool operator==(const DatesEntry&, const DatesEntry&) = default;
};

struct DatesFile {
    std::vector<DatesEntry> entries;  // in the order of their lines
};

// The file's text read; `file` is the name its errors begin with.
Result<DatesFile> read_dates(std::string_view text, std::string_view file);

// The dates file's path in that environment; nullopt when neither variable
// gives a directory.
std::optional<std::string> dates_file_path(const config::ConfigEnvironment& environment);

// The date of Hebrew year `year` (FIRST_CALENDAR_YEAR..LAST_CALENDAR_YEAR)
// that an event on `day` of `month` falls on: Adar I of a common year is its
// Adar; none when the month has no such day that year (30 Cheshvan or 30
// Kislev of a short month, 30 Adar I of a common year).
std::optional<HebrewDate> event_date(HebrewMonth month, int day, int year);

}  // namespace orv::personal
