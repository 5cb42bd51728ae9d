// What orv-date prints, before it is formatted: a head (a title and header
// fields: the calendar, the observance, the language) and rows, each a civil
// day with named fields. The rows are made one at a time and handed to a sink
// as they are made, so that a list of any length takes the memory of one row;
// every format (text, TSV, JSON, iCalendar) is such a sink.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "date/calendar_day.h"
#include "date/cli/date_options.h"
#include "places/place_config.h"
#include "print/writer/result.h"

namespace orv::date {

// A named value: text, or a whole number written in decimal.
struct Field {
    std::string_view key;  // the program's own name for it: a string literal
    std::string text;
    bool number = false;       // a whole number, which JSON writes unquoted
    bool for_scripts = false;  // left out of the text for people
};

// One row. A list fills one row again and again: clear() keeps the room its
// fields and strings took, so that a row of the same shape allocates nothing.
class ReportRow {
public:
    Day date{};
    int days = 1;             // all-day length, for iCalendar
    std::string summary;      // the event's title in iCalendar
    std::string uid;          // stable across runs: the same entry gets the same uid
    std::string category;     // iCalendar's CATEGORIES; none when empty
    std::string description;  // iCalendar's DESCRIPTION; none when empty
    // A moment of the day on the clock of the head's zone (a timed event in
    // iCalendar); none: the whole day.
    std::optional<std::chrono::seconds> time_of_day;

    // Empties the row for the next one.
    void clear();
    // Adds a field after those added before ("date" first) and returns its
    // text, empty, for the caller to fill: a reference that the next add
    // may leave dangling.
    std::string& add(std::string_view key);
    void add(std::string_view key, std::string_view text) { add(key).assign(text); }
    void add_number(std::string_view key, int64_t value);
    // A field for scripts alone (TSV, JSON), which the text leaves out.
    void add_for_scripts(std::string_view key, std::string_view text) {
        add(key, text);
        fields_[count_ - 1].for_scripts = true;
    }
    void add_number_for_scripts(std::string_view key, int64_t value) {
        add_number(key, value);
        fields_[count_ - 1].for_scripts = true;
    }

    std::span<const Field> fields() const { return {fields_.data(), count_}; }

private:
    std::vector<Field> fields_;  // the first count_ are this row's
    std::size_t count_ = 0;
};

struct ReportHead {
    std::string title;
    std::vector<Field> header;  // calendar, observance, language
    bool list = true;           // false: a single date line
    std::string zone;           // the zone of the rows' times of day, when they have any
    // The civil days the rows fall on, first..last, with a zone: the days
    // over which the zone's changes of offset matter to the rows' times.
    Day first_day{};
    Day last_day{};
};

// Where a report goes as it is made: the head, then every row in order, then
// the end. Each returns the first error of its output; no call follows one.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual Status begin(const ReportHead& head) = 0;
    virtual Status row(const ReportRow& row) = 0;
    virtual Status end() = 0;
};

// A request checked and ready to write: its head, and what makes its rows.
struct Report {
    ReportHead head;
    // Makes the rows in order and hands each to the sink as it is made;
    // stops at the sink's first error and returns it.
    std::function<Status(ReportSink&)> rows;
};

// The report a request asks for; `today` serves a date line without a date
// and a list without a year. An error (one line) when a date of the request
// or its answer falls outside the supported years, or a Hebrew date names no
// day: every such error is found here, before anything is written.
// The configuration `environment` says where a configured place is read
// from; the default names none. `now` is the moment of today, by which
// today's line at a place says that the next Hebrew day has begun after
// sunset.
Result<Report> build_report(const DateRequest& request, Day today,
                            const places::ConfigEnvironment& environment = {},
                            std::optional<std::chrono::sys_seconds> now = std::nullopt);

// The head, the rows and the end of `report`, to `sink`; the sink's first
// error.
Status write_report(const Report& report, ReportSink& sink);

}  // namespace orv::date
