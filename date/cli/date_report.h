// What orv-date prints, before it is formatted: a title, header fields (the
// calendar, the observance, the language) and rows, each a civil day with
// named fields. Every format (text, TSV, JSON, iCalendar) renders one of these.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "date/calendar_day.h"
#include "date/cli/date_options.h"
#include "print/writer/result.h"

namespace orv::date {

struct Field {
    std::string key;
    std::variant<std::string, int64_t> value;
};

struct ReportRow {
    Day date{};
    int days = 1;               // all-day length, for iCalendar
    std::vector<Field> fields;  // "date" first
    std::string summary;        // the event's title in iCalendar
    std::string uid;            // stable across runs: the same entry gets the same uid
    std::string category;
    std::string description;
};

struct Report {
    std::string title;
    std::vector<Field> header;         // calendar, observance, language
    std::vector<std::string> columns;  // field keys in order, for TSV
    std::vector<ReportRow> rows;
    bool list = true;  // false: a single date line
};

// The report a request asks for; `today` serves a date line without a date.
// An error (one line) when a date of the request or its answer falls outside
// the supported years, or a Hebrew date names no day.
Result<Report> build_report(const DateRequest& request, Day today);

// A field's value as text.
std::string field_text(const Field& field);

}  // namespace orv::date
