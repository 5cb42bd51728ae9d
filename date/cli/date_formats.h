// The four renderings of a report: text for people, TSV and JSON for
// scripts, iCalendar (RFC 5545) for calendar programs. Each returns the whole
// output, so that nothing is written before it is complete.
#pragma once

#include <string>

#include "date/cli/date_report.h"
#include "print/writer/result.h"

namespace orv::date {

// One line per row beginning with its civil date; a list has a title line
// first. With `colour`, names are set off with ANSI attributes.
std::string format_text(const Report& report, bool colour);

// A line of column names, then one line per row; tabs and line breaks inside
// a value become blanks.
std::string format_tsv(const Report& report);

// An object with the header fields, the title and the rows as "entries".
std::string format_json(const Report& report);

// A VCALENDAR of all-day VEVENTs with stable UIDs; `stamp` is the DTSTAMP
// (UTC). CRLF line ends, lines folded at 75 octets. Written by libical,
// loaded at the call: an error when it cannot be loaded or cannot write.
Result<std::string> format_ics(const Report& report, std::chrono::sys_seconds stamp);

}  // namespace orv::date
