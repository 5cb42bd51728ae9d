// The command line of orv-date: what to compute (a date line, a Hebrew date
// converted, a list for one or more years, a bar or bat mitzva), for which
// observance, in which language and format, and where to write it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "date/calendar_day.h"
#include "holidays/day_marks.h"
#include "print/writer/result.h"

namespace orv::date {

enum class Mode {
    date_line,
    hebrew_date,
    days,
    holidays,
    readings,
    molads,
    bar_mitzva,
    bat_mitzva,
    yahrzeit,
    birthday,
    times
};
enum class OutputLanguage { english, hebrew };
enum class OutputFormat { text, tsv, json, ics };

// A Hebrew date as written on the command line: the month is a name or a
// number and is resolved against the year only when the date is converted.
struct HebrewDateInput {
    int year = 0;
    std::string month;
    int day = 0;
    bool operator==(const HebrewDateInput&) const = default;
};

// A place as the command line writes it: a city, or coordinates with a
// zone; the text is checked when the place is found.
struct PlaceInput {
    std::string city;
    std::string latitude, longitude, zone, elevation;
    bool given() const {
        return !city.empty() || !latitude.empty() || !longitude.empty() || !zone.empty();
    }
    bool operator==(const PlaceInput&) const = default;
};

struct DateRequest {
    Mode mode = Mode::date_line;
    // The date line's day, or the date of a birth or a death; none: today.
    std::optional<CivilDay> civil;
    std::optional<CivilDay> civil_last;  // --times: the last day of a range from `civil`
    HebrewDateInput hebrew_input;        // Mode::hebrew_date
    bool hebrew_years = false;           // lists: the years are Hebrew years
    int first_year = 0;                  // lists, yahrzeits and birthdays: the years
    int last_year = 0;                   // first_year..last_year; 0 for both: none given
    bool israel = false;                 // one-day festivals and the Israel readings
    // The kinds of marked day a list or a date line names: DEFAULT_MARK_KINDS
    // unless --kinds, --all, --no-modern, --omer or --daf-yomi says otherwise.
    MarkKinds kinds = DEFAULT_MARK_KINDS;
    bool after_sunset = false;  // birth or death after sunset: the next Hebrew day
    PlaceInput place_input;     // --city, --lat, --lon, --tz, --elevation
    bool diaspora = false;      // the diaspora observance at a place in Israel
    bool midnight = false;      // today's line changes day at midnight, not at sunset
    bool candles = false;       // lists and date lines: with the candle days' times
    // The dates file of --dates: empty for the default one (which may be
    // absent); no_dates leaves every dates file out.
    std::string dates_file;
    bool no_dates = false;
    std::optional<int> candle_minutes;       // --candle-mins
    std::optional<int> havdalah_minutes;     // --havdalah-mins
    std::optional<double> havdalah_degrees;  // --havdalah-deg
    OutputLanguage language = OutputLanguage::english;
    OutputFormat format = OutputFormat::text;
    std::string output;  // empty: standard output
    bool operator==(const DateRequest&) const = default;
};

// What a valid command line asks for: a request, the usage text or the
// version.
struct DateArguments {
    DateRequest request;
    bool help = false;
    bool version = false;
    bool operator==(const DateArguments&) const = default;
};

// Reads the arguments after the program name. Switches: --hebrew, --days, --holidays,
// --readings, --molads, --bar-mitzva DATE, --bat-mitzva DATE, --yahrzeit DATE,
// --birthday DATE (each with civil years as a list takes them), --after-sunset,
// --israel, --all, --lang en|he, --format text|tsv|json|ics, --output FILE,
// --help, --version; each value also as --NAME=VALUE. Positional arguments:
// a civil date YYYY-MM-DD, a Hebrew date YEAR MONTH DAY (with --hebrew), or
// with a list switch none (the year of today), a year, a range FIRST..LAST
// or two years FIRST LAST. The first problem found is the error
// (one line, without the program's name).
//
// A command line of no switches (today's line, or a civil date's) is read
// without setting up the option parser, which costs more than the rest of
// such a run; parse_date_arguments_fully always sets it up, and the two give
// the same result for every command line.
Result<DateArguments> parse_date_arguments(std::span<const std::string_view> args);
Result<DateArguments> parse_date_arguments_fully(std::span<const std::string_view> args);

// The usage text for --help, lines ended by newlines.
std::string date_usage();

// "orv-date VERSION" and a line end, for --version.
std::string date_version();

}  // namespace orv::date
