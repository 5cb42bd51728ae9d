// The four renderings of a report: text for people, TSV and JSON for
// scripts, iCalendar (RFC 5545) for calendar programs. Each is a sink that
// writes the report to `out` as it is made, a row at a time.
#pragma once

#include <chrono>
#include <memory>

#include "date/cli/date_report.h"
#include "print/writer/output_file.h"
#include "print/writer/result.h"

namespace orv::date {

// One line per row beginning with its civil date; a list has a title line
// first. With `colour`, names are set off with ANSI attributes.
std::unique_ptr<ReportSink> text_writer(ByteSink& out, bool colour);

// A line of column names (the first row's field names), then one line per
// row; tabs and line breaks inside a value become blanks. An empty list is
// no line at all.
std::unique_ptr<ReportSink> tsv_writer(ByteSink& out);

// An object with the header fields, the title and the rows as "entries",
// indented by two spaces as nlohmann::json's dump(2) writes it.
std::unique_ptr<ReportSink> json_writer(ByteSink& out);

// A VCALENDAR of all-day VEVENTs with stable UIDs, and with a zone in the
// head, timed VEVENTs on its clock and its VTIMEZONE over the head's days;
// `stamp` is the DTSTAMP (UTC). CRLF line ends, lines folded at 75 octets.
// An error at the head when the head's zone is not in the zone database.
std::unique_ptr<ReportSink> ics_writer(ByteSink& out, std::chrono::sys_seconds stamp);

}  // namespace orv::date
