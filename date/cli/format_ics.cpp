// The iCalendar output (RFC 5545), written here as text: a VCALENDAR with a
// VTIMEZONE for the zone of the timed rows and one VEVENT a row. Each content
// line is escaped and folded as it is written, so that the output is made a
// row at a time like the other formats.
//
// The zone's definition is read from the system's zone database through the
// C library (places/zone.h): the offset in force when the rows' days begin,
// and every change of offset, of daylight saving or of the abbreviation
// within them, each as a STANDARD or DAYLIGHT observance of its own. A
// calendar program needs no rule beyond the days it is shown, and the
// changes are those the database gives, past ones and the rule it follows
// after its last listed year alike.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "date/cli/date_formats.h"
#include "places/zone.h"

namespace orv::date {
namespace {

using std::chrono::days;
using std::chrono::seconds;
using std::chrono::sys_seconds;

constexpr std::size_t LINE_OCTETS = 75;  // a content line's longest, its line end left out

// Appends the content line `line` ended by CRLF, folded where it passes
// LINE_OCTETS: each further part on a line of its own that begins with a
// blank, and no fold inside a UTF-8 sequence.
void append_line(std::string& out, std::string_view line) {
    std::size_t room = LINE_OCTETS;
    while (line.size() > room) {
        std::size_t cut = room;
        // Back to the first byte of the sequence the cut would split.
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        if (cut == 0) cut = room;  // no sequence is that long; not reached by valid UTF-8
        out.append(line.substr(0, cut));
        out.append("\r\n ");
        line.remove_prefix(cut);
        room = LINE_OCTETS - 1;  // the blank that begins a continued line counts
    }
    out.append(line);
    out.append("\r\n");
}

// `text` as a TEXT value: backslash, semicolon, comma and line ends escaped;
// other control characters, which a TEXT value cannot hold, as blanks. With
// `list`, commas are left as they are, separating the values of a list.
void append_text(std::string& out, std::string_view text, bool list = false) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case ',':
                if (list) {
                    out += c;
                    break;
                }
                [[fallthrough]];
            case '\\':
            case ';':
                out += '\\';
                out += c;
                break;
            case '\r':
                if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
                out += "\\n";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F ? ' ' : c;
        }
    }
}

// YYYYMMDD.
void append_date(std::string& out, Day day) {
    const std::chrono::year_month_day ymd{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    out += text;
}

// YYYYMMDDTHHMMSS of a day and a time of that day.
void append_date_time(std::string& out, Day day, seconds time_of_day) {
    append_date(out, day);
    const std::chrono::hh_mm_ss<seconds> hms{time_of_day};
    char text[16];
    std::snprintf(text, sizeof text, "T%02d%02d%02d", static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
    out += text;
}

// A UTC offset as +HHMM, or +HHMMSS when it is not whole minutes.
void append_offset(std::string& out, seconds offset) {
    const char sign = offset < seconds{0} ? '-' : '+';
    // The database's offsets are within a day of UTC.
    const auto total = static_cast<int>(
        std::min<long long>(offset < seconds{0} ? -offset.count() : offset.count(), 86399));
    char text[16];
    if (total % 60 == 0)
        std::snprintf(text, sizeof text, "%c%02d%02d", sign, total / 3600, total / 60 % 60);
    else
        std::snprintf(text, sizeof text, "%c%02d%02d%02d", sign, total / 3600, total / 60 % 60,
                      total % 60);
    out += text;
}

// What a zone's clock shows, apart from the time: a change of any of these
// is a new observance.
struct ClockState {
    seconds offset{};
    bool daylight_saving = false;
    std::string abbreviation;
    bool operator==(const ClockState&) const = default;
};

ClockState state_at(sys_seconds utc, const places::Zone& zone) {
    places::LocalTime local = places::to_local(utc, zone);
    return {local.offset, local.daylight_saving, std::move(local.abbreviation)};
}

// One observance: from `onset` (UTC) the clock shows `to`, having shown
// `from` before.
void append_observance(std::string& out, sys_seconds onset, const ClockState& from,
                       const ClockState& to) {
    const char* kind = to.daylight_saving ? "DAYLIGHT" : "STANDARD";
    out += "BEGIN:";
    out += kind;
    out += "\r\n";
    std::string line = "TZNAME:";
    append_text(line, to.abbreviation);
    append_line(out, line);
    out += "TZOFFSETFROM:";
    append_offset(out, from.offset);
    out += "\r\nTZOFFSETTO:";
    append_offset(out, to.offset);
    // The onset on the clock as it was before it.
    const std::chrono::local_seconds local{onset.time_since_epoch() + from.offset};
    const auto day = std::chrono::floor<days>(local);
    out += "\r\nDTSTART:";
    append_date_time(out, Day{day.time_since_epoch()}, local - day);
    out += "\r\nEND:";
    out += kind;
    out += "\r\n";
}

// The VTIMEZONE of `zone` over the UTC moments [begin, end): the clock at
// `begin`, then each change within. The clock is read a day apart, and a
// change between two readings is found to the second by halving; two changes
// within one day that undo each other are not seen.
std::string zone_definition(const places::Zone& zone, sys_seconds begin, sys_seconds end) {
    std::string out = "BEGIN:VTIMEZONE\r\n";
    std::string line = "TZID:";
    append_text(line, zone.name());
    append_line(out, line);
    ClockState before = state_at(begin, zone);
    append_observance(out, begin, before, before);
    const seconds step = days{1};
    for (sys_seconds at = begin; at < end; at += step) {
        ClockState after = state_at(at + step, zone);
        if (after == before) continue;
        // The first second at which the clock shows another state.
        sys_seconds low = at, high = at + step;
        while (high - low > seconds{1}) {
            const sys_seconds mid = low + (high - low) / 2;
            if (state_at(mid, zone) == before)
                low = mid;
            else
                high = mid;
        }
        ClockState changed = state_at(high, zone);
        append_observance(out, high, before, changed);
        before = std::move(changed);
        // The next day read starts at the change found, which may have
        // another one after it within the same day.
        at = high - step;
    }
    out += "END:VTIMEZONE\r\n";
    return out;
}

class IcsWriter final : public ReportSink {
public:
    IcsWriter(ByteSink& out, sys_seconds stamp) : out_(out) {
        const auto day = std::chrono::floor<days>(stamp);
        append_date_time(dtstamp_, Day{day}, stamp - day);
        dtstamp_ += 'Z';
    }

    Status begin(const ReportHead& head) override {
        std::string text =
            "BEGIN:VCALENDAR\r\n"
            "VERSION:2.0\r\n"
            "PRODID:-//Orvanel//orv-date//EN\r\n"
            "CALSCALE:GREGORIAN\r\n";
        std::string line = "X-WR-CALNAME:";
        append_text(line, head.title);
        append_line(text, line);
        zone_ = head.zone;
        if (!zone_.empty()) {
            const Result<places::Zone> zone = places::find_zone(zone_);
            if (!zone) return Error{zone.error()};
            // A day either side: the rows' local days begin and end within
            // a day of their UTC days.
            const sys_seconds begin{sys_seconds{head.first_day - days{1}}};
            const sys_seconds end{sys_seconds{head.last_day + days{2}}};
            text += zone_definition(*zone, begin, end);
        }
        return out_.write(text);
    }

    Status row(const ReportRow& row) override {
        text_.assign("BEGIN:VEVENT\r\n");
        line_.assign("UID:");
        append_text(line_, row.uid);
        line_ += "@orvanel";
        append_line(text_, line_);
        text_ += "DTSTAMP:";
        text_ += dtstamp_;
        text_ += "\r\n";
        if (row.time_of_day && !zone_.empty()) {
            // A moment on the place's clock: its DTSTART alone, in its zone.
            line_.assign("DTSTART;TZID=");
            line_ += zone_;
            line_ += ':';
            append_date_time(line_, row.date, *row.time_of_day);
            append_line(text_, line_);
        } else {
            text_ += "DTSTART;VALUE=DATE:";
            append_date(text_, row.date);
            text_ += "\r\n";
            // DTEND of an all-day event is the day after its last. An event
            // that would end after 9999-12-31 can have no end written,
            // neither as a date nor as a DURATION (calendar programs cannot
            // hold the day after it): it is written as one day, which a
            // DTSTART alone means.
            const Day end = row.date + days{row.days};
            if (end <= LAST_DAY) {
                text_ += "DTEND;VALUE=DATE:";
                append_date(text_, end);
                text_ += "\r\n";
            }
        }
        text_property("SUMMARY:", row.summary);
        if (!row.description.empty()) text_property("DESCRIPTION:", row.description);
        // The row's categories, separated by commas.
        if (!row.category.empty()) text_property("CATEGORIES:", row.category, true);
        text_ += "TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n";
        return out_.write(text_);
    }

    Status end() override { return out_.write("END:VCALENDAR\r\n"); }

private:
    void text_property(std::string_view name, std::string_view value, bool list = false) {
        line_.assign(name);
        append_text(line_, value, list);
        append_line(text_, line_);
    }

    ByteSink& out_;
    std::string dtstamp_;
    std::string zone_;
    // An event's text and the line being made, kept from row to row so that
    // rows of the same size allocate nothing.
    std::string text_;
    std::string line_;
};

}  // namespace

std::unique_ptr<ReportSink> ics_writer(ByteSink& out, std::chrono::sys_seconds stamp) {
    return std::make_unique<IcsWriter>(out, stamp);
}

}  // namespace orv::date
