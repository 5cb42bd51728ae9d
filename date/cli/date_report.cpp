#include "date/cli/date_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "calendar/weekday.h"
#include "date/day_entries.h"
#include "date/hebrew_text_utf8.h"
#include "date/mitzva.h"
#include "date/molads.h"
#include "date/names.h"
#include "date/readings.h"

namespace orv::date {
namespace {

using std::chrono::days;

void append_number(std::string& out, int64_t n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

// The observance and language of a report, and the words its rows write,
// each worked out once: the weekdays, the day numerals and the months of the
// Hebrew year written last.
class Context {
public:
    Context(bool hebrew_words, bool israel_observance)
        : hebrew(hebrew_words), israel(israel_observance) {
        for (int w = SUNDAY; w <= SATURDAY; ++w)
            weekdays_[static_cast<std::size_t>(w)] =
                hebrew ? weekday_name_he(w) : weekday_name_en(w);
        for (int d = 1; d < static_cast<int>(day_numerals_.size()); ++d) {
            std::string& numeral = day_numerals_[static_cast<std::size_t>(d)];
            if (hebrew)
                numeral = hebrew_numeral(d);
            else
                append_number(numeral, d);
        }
    }

    const bool hebrew;  // names and numerals in Hebrew
    const bool israel;

    std::string_view observance() const { return israel ? "israel" : "diaspora"; }
    std::string_view observance_words() const {
        if (hebrew) return israel ? "מנהג ארץ ישראל" : "מנהג חוץ לארץ";
        return israel ? "Israel observance" : "diaspora observance";
    }
    // The title of a list: "what of years, observance" in English; in
    // Hebrew "what: years, observance".
    std::string title(const std::string& english, const std::string& hebrew_words,
                      const std::string& years, bool with_observance = true) const {
        std::string t = hebrew ? hebrew_words + ": " + years : english + " of " + years;
        return with_observance ? t + ", " + std::string(observance_words()) : t;
    }

    std::string_view weekday(Day day) const {
        return weekdays_[static_cast<std::size_t>(weekday_of(day))];
    }

    // Appends "15 Shvat 5786" (in Hebrew ט״ו שבט תשפ״ו).
    void append_hebrew_date(std::string& out, const HebrewDate& d) {
        if (d.year != year_) {
            year_ = d.year;
            const int count = months_in_year(d.year);
            const std::string year = hebrew ? hebrew_year_numeral(d.year) : std::to_string(d.year);
            month_and_year_.resize(static_cast<std::size_t>(count));
            for (int m = 0; m < count; ++m) {
                month_and_year_[static_cast<std::size_t>(m)] =
                    " " + (hebrew ? month_name_he(m, count) : month_name_en(m, count)) + " " + year;
            }
        }
        if (d.day > 0 && d.day < static_cast<int>(day_numerals_.size()))
            out += day_numerals_[static_cast<std::size_t>(d.day)];
        else
            append_number(out, d.day);
        out += month_and_year_[static_cast<std::size_t>(d.month)];
    }
    std::string hebrew_date_text(const HebrewDate& d) {
        std::string out;
        append_hebrew_date(out, d);
        return out;
    }

private:
    std::array<std::string, SATURDAY + 1> weekdays_;  // by weekday 1..7
    std::array<std::string, 31> day_numerals_;        // by day of the month 1..30
    int year_ = 0;                                    // the year month_and_year_ holds
    std::vector<std::string> month_and_year_;         // " Month Year" by month index
};

void append_compact(std::string& out, Day day) {
    for (const char ch : format_civil_day(day))
        if (ch != '-') out += ch;
}

// The civil days a list of `years` covers: civil years, or Hebrew years from
// their 1 Tishre to the eve of the next.
std::pair<Day, Day> span_of(const DateRequest& r, int first_year, int last_year) {
    if (r.hebrew_years)
        return {hebrew_new_year(first_year), hebrew_new_year(last_year + 1) - days{1}};
    return {Day{std::chrono::year{first_year} / 1 / 1},
            Day{std::chrono::year{last_year} / 12 / 31}};
}

std::string years_words(const DateRequest& r, int first_year, int last_year, const Context& c) {
    const bool range = first_year != last_year;
    if (c.hebrew) {
        const auto numeral = [&r](int y) {
            return r.hebrew_years ? hebrew_year_numeral(y) : std::to_string(y);
        };
        std::string s = r.hebrew_years ? (range ? "השנים " : "שנת ")
                                       : (range ? "השנים האזרחיות " : "השנה האזרחית ");
        s += numeral(first_year);
        if (range) s += "–" + numeral(last_year);
        return s;
    }
    std::string s = r.hebrew_years ? "Hebrew year" : "civil year";
    if (!range) return s + " " + std::to_string(first_year);
    return s + "s " + std::to_string(first_year) + ".." + std::to_string(last_year);
}

std::string_view entry_note(const DayEntry& e) {
    if (!e.holiday.moved) return {};
    if (e.holiday.kind == HolidayKind::minor_fast && e.holiday.fast == MinorFast::esther)
        return "brought forward from Shabbat";
    return "postponed from Shabbat";
}

// The number an entry's uid carries, the same in every release so that a
// calendar that imported the entries keeps them: a festival's place in the
// festival table, counted one further for the fast of Av kept on Sunday 10
// Av; a minor fast's place in the year; a new moon's month index in its year.
int uid_number(const DayEntry& e) {
    const HolidayDay& h = e.holiday;
    switch (h.kind) {
        case HolidayKind::festival:
            return static_cast<int>(h.festival) + (h.festival == Festival::tisha_bav && h.moved);
        case HolidayKind::minor_fast:
            return static_cast<int>(h.fast);
        case HolidayKind::new_moon:
            return month_index(h.month, static_cast<int16_t>(e.month_count));
    }
    return 0;
}

void entry_row(const DayEntry& e, Context& c, ReportRow& row) {
    row.clear();
    row.date = e.first;
    row.days = e.days();
    const std::string name = entry_name(e, c.hebrew);
    const Day last = e.first + days{e.days() - 1};
    const std::string kind = kind_name(e.holiday.kind);
    row.add("date", format_civil_day(e.first));
    row.add("weekday", c.weekday(e.first));
    c.append_hebrew_date(row.add("hebrew_date"), to_hebrew(e.first));
    row.add("name", name);
    row.add("kind", kind);
    row.add_number("days", e.days());
    row.add("last_date", format_civil_day(last));
    row.add("note", entry_note(e));
    row.add("observance", c.observance());
    row.summary = name;
    const char* uid_kind = e.holiday.kind == HolidayKind::festival     ? "festival"
                           : e.holiday.kind == HolidayKind::minor_fast ? "fast"
                                                                       : "new-moon";
    append_compact(row.uid, e.first);
    row.uid += "-";
    row.uid += uid_kind;
    row.uid += "-";
    append_number(row.uid, uid_number(e));
    row.uid += "-";
    row.uid += c.observance();
    row.category = kind;
    c.append_hebrew_date(row.description, to_hebrew(e.first));
    row.description += ", ";
    row.description += c.observance_words();
}

void reading_row(const ReadingDay& r, Context& c, ReportRow& row) {
    row.clear();
    row.date = r.day;
    const std::string_view kind = r.reading.is_festival() ? "festival sabbath" : "reading";
    const std::string_view name = reading_name(r.reading, c.hebrew);
    row.add("date", format_civil_day(r.day));
    row.add("weekday", c.weekday(r.day));
    c.append_hebrew_date(row.add("hebrew_date"), to_hebrew(r.day));
    row.add("name", name);
    row.add("kind", kind);
    row.add("observance", c.observance());
    row.summary = name;
    append_compact(row.uid, r.day);
    row.uid += "-reading-";
    row.uid += c.observance();
    row.category = kind;
    c.append_hebrew_date(row.description, to_hebrew(r.day));
    row.description += ", ";
    row.description += c.observance_words();
}

void molad_row(const YearMolads& y, const MonthMolad& m, const Context& c, ReportRow& row) {
    row.clear();
    row.date = m.civil_day;
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02d:%02d+%dp", m.clock_hour, m.clock_minute,
                  m.clock_parts);
    char molad[48];
    std::snprintf(molad, sizeof molad, "%dd %dh %dp", m.weekday, m.hour, m.part);
    const std::string month = c.hebrew ? month_name_he(m.month_index, y.shape.month_count)
                                       : month_name_en(m.month_index, y.shape.month_count);
    const std::string year =
        c.hebrew ? hebrew_year_numeral(y.shape.year) : std::to_string(y.shape.year);
    row.add("date", format_civil_day(m.civil_day));
    row.add("weekday", c.weekday(m.civil_day));
    row.add("time", clock);
    row.add("month", month + " " + year);
    row.add("molad", molad);
    row.add_number("year", y.shape.year);
    row.add("year_type", year_type_name(y.shape.year_type, c.hebrew));
    row.add_number("year_length", y.shape.length);
    row.add_number("months", y.shape.month_count);
    row.add("observance", c.observance());
    row.summary = (c.hebrew ? "מולד " : "Molad ") + month + " " + year;
    append_compact(row.uid, m.civil_day);
    row.uid += "-molad-";
    append_number(row.uid, y.shape.year);
    row.uid += "-";
    append_number(row.uid, m.month_index);
    row.category = "molad";
    row.description = std::string(clock) + " Jerusalem mean time; " + molad;
}

// An entry of a day list, with its name worked out once for all its days.
struct NamedEntry {
    DayEntry entry;
    std::string name;
};

std::vector<NamedEntry> named_entries(const std::vector<DayEntry>& entries, const Context& c) {
    std::vector<NamedEntry> out;
    out.reserve(entries.size());
    for (const DayEntry& e : entries) out.push_back({e, entry_name(e, c.hebrew)});
    return out;
}

// Appends the text that names a day's festivals, fasts and new moons among
// `entries`, with the day of one that lasts several ("Pesach (day 3 of 8)").
void append_day_events(std::string& out, Day day, std::span<const NamedEntry> entries,
                       const Context& c) {
    bool first = true;
    for (const NamedEntry& n : entries) {
        const DayEntry& e = n.entry;
        if (day < e.first || day >= e.first + days{e.days()}) continue;
        if (!first) out += "; ";
        first = false;
        out += n.name;
        if (e.days() > 1) {
            out += c.hebrew ? " (יום " : " (day ";
            append_number(out, (day - e.first).count() + 1);
            out += c.hebrew ? " מתוך " : " of ";
            append_number(out, e.days());
            out += ")";
        }
    }
}

// The reading a day line names: the Sabbath's weekly reading. A festival
// that takes the Sabbath's place is named once, among the day's events.
std::string_view day_reading(const ReadingDay& r, const Context& c) {
    if (!r.reading.is_weekly()) return {};
    return reading_name(r.reading, c.hebrew);
}

void day_row(Day day, const HebrewDate& hd, std::span<const NamedEntry> entries,
             std::string_view reading, Context& c, ReportRow& row) {
    row.clear();
    row.date = day;
    // The summary is the Hebrew date and the day's events, written first
    // into the summary and copied to their fields.
    c.append_hebrew_date(row.summary, hd);
    row.add("date", format_civil_day(day));
    row.add("weekday", c.weekday(day));
    row.add("hebrew_date", row.summary);
    std::string& events = row.add("events");
    append_day_events(events, day, entries, c);
    if (!events.empty()) {
        row.summary += ", ";
        row.summary += events;
    }
    row.add("reading", reading);
    row.add("observance", c.observance());
    append_compact(row.uid, day);
    row.uid += "-day-";
    row.uid += c.observance();
    row.category = "date";
    row.description = c.observance_words();
}

void single_day_row(Day day, Context& c, ReportRow& row) {
    const HebrewDate hd = to_hebrew(day);
    std::string_view reading;
    if (weekday_of(day) == SATURDAY) reading = day_reading(reading_on(day, c.israel), c);
    const std::vector<NamedEntry> entries = named_entries(entries_on(day, c.israel), c);
    day_row(day, hd, entries, reading, c, row);
}

// The days of Hebrew year `hy` that lie in first..last; none when it has
// none there.
std::optional<std::pair<Day, Day>> days_of_year(int hy, Day first, Day last) {
    const Day from = std::max(first, hebrew_new_year(hy));
    const Day to = std::min(last, hebrew_new_year(hy + 1) - days{1});
    if (from > to) return std::nullopt;
    return std::pair{from, to};
}

// Every day of first..last, a Hebrew year at a time: the year's entries
// (every entry ends within its year) and Sabbath readings are worked out
// once, then its days written in order. For Hebrew years the days are
// reached from their Hebrew dates (month by month, day by day), for civil
// years from the civil days, so that a list checks the conversion in the
// direction it is asked.
Status day_rows(const DateRequest& r, Day first, Day last, Context& c, ReportSink& sink) {
    ReportRow row;
    for (int hy = to_hebrew(first).year; hy <= to_hebrew(last).year; ++hy) {
        const auto span = days_of_year(hy, first, last);
        if (!span) continue;
        const std::vector<NamedEntry> entries =
            named_entries(hebrew_year_entries(hy, c.israel, true), c);
        const std::vector<ReadingDay> readings =
            readings_between(span->first, span->second, c.israel);
        std::size_t next_reading = 0;
        std::size_t first_entry = 0;  // entries before it have ended
        const auto write = [&](Day day, const HebrewDate& hd) {
            while (first_entry < entries.size() &&
                   entries[first_entry].entry.first + days{8} < day)  // none lasts more than 8 days
                ++first_entry;
            std::size_t end_entry = first_entry;
            while (end_entry < entries.size() && entries[end_entry].entry.first <= day) ++end_entry;
            std::string_view reading;
            if (next_reading < readings.size() && readings[next_reading].day == day)
                reading = day_reading(readings[next_reading++], c);
            const std::span<const NamedEntry> near(entries.data() + first_entry,
                                                   end_entry - first_entry);
            day_row(day, hd, near, reading, c, row);
            return sink.row(row);
        };
        if (r.hebrew_years) {
            const YearShape s = year_shape(static_cast<int16_t>(hy));
            for (int m = 0; m < s.month_count; ++m)
                for (int d = 1; d <= s.month_lengths[static_cast<std::size_t>(m)]; ++d) {
                    const HebrewDate hd{hy, m, d};
                    if (const Status w = write(to_day(hd, s), hd); !w) return w;
                }
        } else {
            for (Day day = span->first; day <= span->second; day += days{1})
                if (const Status w = write(day, to_hebrew(day)); !w) return w;
        }
    }
    return {};
}

// The festivals, fasts (and with `all` new moons) that begin in first..last.
Status entry_rows(const DateRequest& r, Day first, Day last, Context& c, ReportSink& sink) {
    ReportRow row;
    for (int hy = to_hebrew(first).year; hy <= to_hebrew(last).year; ++hy)
        for (const DayEntry& e : hebrew_year_entries(hy, r.israel, r.all)) {
            if (e.first < first || e.first > last) continue;
            entry_row(e, c, row);
            if (const Status w = sink.row(row); !w) return w;
        }
    return {};
}

Status reading_rows(Day first, Day last, Context& c, ReportSink& sink) {
    ReportRow row;
    for (int hy = to_hebrew(first).year; hy <= to_hebrew(last).year; ++hy) {
        const auto span = days_of_year(hy, first, last);
        if (!span) continue;
        for (const ReadingDay& s : readings_between(span->first, span->second, c.israel)) {
            reading_row(s, c, row);
            if (const Status w = sink.row(row); !w) return w;
        }
    }
    return {};
}

// A Hebrew year lists all its months, though a molad may fall a day or two
// before its 1 Tishre; a civil year the molads in it.
Status molad_rows(const DateRequest& r, int first_year, int last_year, Day first, Day last,
                  const Context& c, ReportSink& sink) {
    ReportRow row;
    const int from = r.hebrew_years ? first_year : to_hebrew(first).year;
    const int to = r.hebrew_years ? last_year : to_hebrew(last).year + 1;
    for (int hy = from; hy <= to; ++hy) {
        const YearMolads y = year_molads(hy);
        for (const MonthMolad& m : y.months) {
            if (!r.hebrew_years && (m.civil_day < first || m.civil_day > last)) continue;
            molad_row(y, m, c, row);
            if (const Status w = sink.row(row); !w) return w;
        }
    }
    return {};
}

Status check_day(Day day, const std::string& what) {
    if (day < FIRST_DAY || day > LAST_DAY)
        return Error{what + " falls outside the supported years 0001..9999"};
    return {};
}

// The years of a list: those the request names, or the year of today.
Result<std::pair<int, int>> list_years(const DateRequest& r, Day today) {
    if (r.first_year != 0) return std::pair{r.first_year, r.last_year};
    if (const Status s = check_day(today, "today"); !s) return Error{s.error()};
    const int year = r.hebrew_years ? to_hebrew(today).year
                                    : static_cast<int>(std::chrono::year_month_day{today}.year());
    return std::pair{year, year};
}

// A report of one row, made when the report is built.
Report single_row_report(ReportHead head, ReportRow row) {
    return Report{std::move(head),
                  [row = std::move(row)](ReportSink& sink) { return sink.row(row); }};
}

}  // namespace

void ReportRow::clear() {
    date = {};
    days = 1;
    summary.clear();
    uid.clear();
    category.clear();
    description.clear();
    count_ = 0;
}

std::string& ReportRow::add(std::string_view key) {
    if (count_ == fields_.size()) fields_.emplace_back();
    Field& f = fields_[count_++];
    f.key = key;
    f.text.clear();
    f.number = false;
    return f.text;
}

void ReportRow::add_number(std::string_view key, int64_t value) {
    append_number(add(key), value);
    fields_[count_ - 1].number = true;
}

Status write_report(const Report& report, ReportSink& sink) {
    if (const Status s = sink.begin(report.head); !s) return s;
    if (const Status s = report.rows(sink); !s) return s;
    return sink.end();
}

Result<Report> build_report(const DateRequest& r, Day today) {
    ReportHead head;
    Context c{r.language == OutputLanguage::hebrew, r.israel};
    head.header.push_back({"calendar", "proleptic Gregorian"});
    head.header.push_back({"observance", std::string(c.observance())});
    head.header.push_back({"language", c.hebrew ? "he" : "en"});

    switch (r.mode) {
        case Mode::date_line:
        case Mode::hebrew_date: {
            Day day = r.civil ? Day{*r.civil} : today;
            if (r.mode == Mode::hebrew_date) {
                const HebrewDateInput& in = r.hebrew_input;
                if (in.year < FIRST_HEBREW_YEAR - 1 || in.year > LAST_HEBREW_YEAR + 1) {
                    return Error{"Hebrew year " + std::to_string(in.year) +
                                 " is outside the supported years " +
                                 std::to_string(FIRST_HEBREW_YEAR - 1) + ".." +
                                 std::to_string(LAST_HEBREW_YEAR + 1)};
                }
                const int count = months_in_year(in.year);
                const std::optional<int> month = parse_hebrew_month(in.month, count);
                if (!month) {
                    return Error{"'" + in.month + "' is not a month of Hebrew year " +
                                 std::to_string(in.year) +
                                 (count == LEAP_YEAR_MONTHS ? " (a leap year)" : "")};
                }
                const HebrewDate hd{in.year, *month, in.day};
                if (!valid_hebrew_date(hd)) {
                    return Error{month_name_en(*month, count) + " " + std::to_string(in.year) +
                                 " has no day " + std::to_string(in.day)};
                }
                day = to_day(hd);
                if (const Status s = check_day(day, "that date"); !s) return Error{s.error()};
            } else if (!r.civil) {
                if (const Status s = check_day(day, "today"); !s) return Error{s.error()};
            }
            head.list = false;
            head.title = c.hebrew ? "תאריך" : "Date";
            ReportRow row;
            single_day_row(day, c, row);
            return single_row_report(std::move(head), std::move(row));
        }
        case Mode::days:
        case Mode::holidays:
        case Mode::readings:
        case Mode::molads: {
            const Result<std::pair<int, int>> years = list_years(r, today);
            if (!years) return Error{years.error()};
            const auto [first_year, last_year] = *years;
            const auto [first, last] = span_of(r, first_year, last_year);
            const std::string words = years_words(r, first_year, last_year, c);
            if (r.mode == Mode::days) {
                head.title = c.title("Days", "ימים", words);
            } else if (r.mode == Mode::holidays) {
                head.title = r.all ? c.title("Festivals, fasts and new moons",
                                             "חגים, צומות וראשי חודשים", words)
                                   : c.title("Festivals", "חגים ומועדים", words);
            } else if (r.mode == Mode::readings) {
                head.title = c.title("Sabbath readings", "פרשות השבוע", words);
            } else {
                head.title = c.title("Molads", "מולדות", words, false) +
                             (c.hebrew ? " (זמן ירושלים הממוצע)" : " (Jerusalem mean time)");
            }
            // The rows are made when the report is written, each with the
            // request's own context.
            return Report{
                std::move(head),
                [r, first_year, last_year, first, last, c](ReportSink& sink) mutable -> Status {
                    switch (r.mode) {
                        case Mode::days:
                            return day_rows(r, first, last, c, sink);
                        case Mode::holidays:
                            return entry_rows(r, first, last, c, sink);
                        case Mode::readings:
                            return reading_rows(first, last, c, sink);
                        default:
                            return molad_rows(r, first_year, last_year, first, last, c, sink);
                    }
                }};
        }
        case Mode::bar_mitzva:
        case Mode::bat_mitzva: {
            const bool bar = r.mode == Mode::bar_mitzva;
            const MitzvaResult m = mitzva_date(Day{*r.civil}, r.after_sunset, bar ? 13 : 12);
            if (const Status s =
                    check_day(m.day, std::string(bar ? "the bar" : "the bat") + " mitzva");
                !s)
                return Error{s.error()};
            const std::string_view what = bar ? "bar mitzva" : "bat mitzva";
            head.title = c.hebrew ? (bar ? "בר מצווה" : "בת מצווה")
                         : bar    ? "Bar mitzva"
                                  : "Bat mitzva";
            const std::string target = c.hebrew_date_text(m.target);
            const std::string birth = c.hebrew_date_text(m.birth);
            const std::string born = format_civil_day(Day{*r.civil});
            ReportRow row;
            row.date = m.day;
            row.add("date", format_civil_day(m.day));
            row.add("weekday", c.weekday(m.day));
            row.add("hebrew_date", target);
            row.add("kind", what);
            row.add_number("age", m.age);
            row.add("birth", born);
            row.add("after_sunset", r.after_sunset ? "yes" : "no");
            row.add("birth_hebrew_date", birth);
            row.add("rule", mitzva_rule_key(m.rule));
            row.add("rule_text", mitzva_rule_text(m.rule, c.hebrew));
            row.add("observance", c.observance());
            row.summary = head.title + ", " + target;
            append_compact(row.uid, m.day);
            row.uid += bar ? "-bar-mitzva-" : "-bat-mitzva-";
            append_compact(row.uid, Day{*r.civil});
            if (r.after_sunset) row.uid += "-evening";
            row.category = what;
            row.description = c.hebrew ? "לידה " + born + (r.after_sunset ? " אחרי השקיעה" : "") +
                                             " (" + birth + "); " + mitzva_rule_text(m.rule, true)
                                       : "Birth " + born + (r.after_sunset ? " after sunset" : "") +
                                             " (" + birth + "); " + mitzva_rule_text(m.rule);
            return single_row_report(std::move(head), std::move(row));
        }
    }
    return Error{"no such request"};
}

}  // namespace orv::date
