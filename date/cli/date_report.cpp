#include "date/cli/date_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <span>

#include "calendar/weekday.h"
#include "date/cli/date_times.h"
#include "date/entry_stream.h"
#include "date/entry_text.h"
#include "date/hebrew_text_utf8.h"
#include "date/molads.h"
#include "date/names.h"
#include "date/readings.h"
#include "personal/anniversary.h"
#include "personal/mitzva.h"
#include "personal/personal_days.h"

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
    bool israel;
    std::optional<PlaceContext> place;  // the place of the times, when there is one
    bool candles = false;               // with the candle days' times
    // iCalendar: a day row's candle times are also timed events of their own
    // (the other formats give them in the row's "candles" column).
    bool timed_events = false;
    // The dates file whose dates the lists and date lines name, when there
    // is one; the dates of the Hebrew year a walk is in (dates_on).
    std::shared_ptr<const personal::DatesFile> dates;
    int dates_year = 0;
    Day dates_last{};
    std::vector<personal::PersonalDay> year_dates;
    std::size_t next_date = 0;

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

bool wants(MarkKinds kinds, MarkKind kind) {
    return (kinds & kind_bit(kind)) != 0;
}

// The columns of a list that holds the Omer, the Daf Yomi or Shabbat
// Mevarchim: the count in words, the tractate and page, the molad; filled in
// the rows of their kind (`e`), empty in the others (and with no entry).
void add_counted_columns(ReportRow& row, MarkKinds kinds, const DayEntry* e, const Context& c) {
    const bool omer = e != nullptr && e->kind == MarkKind::omer;
    const bool daf = e != nullptr && e->kind == MarkKind::dafyomi;
    const bool blessing = e != nullptr && e->kind == MarkKind::molad;
    if (wants(kinds, MarkKind::omer)) {
        if (omer)
            row.add_number_for_scripts("omer", e->omer);
        else
            row.add_for_scripts("omer", "");
        row.add("words", omer ? omer_words(e->omer, c.hebrew) : std::string());
    }
    if (wants(kinds, MarkKind::dafyomi)) {
        row.add_for_scripts("tractate", daf ? tractate_name(e->daf.tractate, c.hebrew) : "");
        if (daf)
            row.add_number_for_scripts("page", e->daf.page);
        else
            row.add_for_scripts("page", "");
    }
    if (wants(kinds, MarkKind::molad))
        row.add_for_scripts("molad", blessing ? molad_words(e->molad, c.hebrew) : std::string());
}

// The columns of a row of a marked-days list, in their order, with the
// Omer's, the Daf Yomi's and the molad's when the list holds their kind; the
// time when the list has times (a row without one has it empty). The row's
// description must already hold the Hebrew date, which the column copies.
struct ListColumns {
    std::optional<std::string_view> time;
    std::string_view name;
    std::string_view kind;
    std::string_view id;
    int64_t day = 1;
    int64_t days = 1;
    std::string_view month;
    std::string_view note;
    const DayEntry* entry = nullptr;  // for the counted columns
};

void add_list_columns(ReportRow& row, Day date, const ListColumns& l, MarkKinds kinds, Context& c) {
    row.add("date", format_civil_day(date));
    if (l.time) row.add("time", *l.time);
    row.add("weekday", c.weekday(date));
    row.add("hebrew_date", row.description);
    row.add("name", l.name);
    row.add("kind", l.kind);
    row.add_for_scripts("id", l.id);
    row.add_number_for_scripts("day", l.day);
    row.add_number_for_scripts("days", l.days);
    row.add_for_scripts("month", l.month);
    row.add("note", l.note);
    add_counted_columns(row, kinds, l.entry, c);
    row.add("observance", c.observance());
}

// A marked day of a list. Every row has the same columns: those of the
// Omer, the Daf Yomi and the molad when the list holds their kind, empty in
// the rows of other kinds.
void mark_row(const DayOfWalk& w, const DayEntry& e, MarkKinds kinds, Context& c, ReportRow& row) {
    row.clear();
    row.date = w.day;
    const std::string name = entry_name(e, w.month_count, c.israel, c.hebrew);
    const std::string_view kind = kind_word(e.kind);
    const std::string key = entry_key(e);
    // A field's text is a place in the row that the next field may move: the
    // Hebrew date is written where the description begins, then copied.
    c.append_hebrew_date(row.description, w.hebrew);
    const std::string month = entry_month(e, w.month_count, c.hebrew);
    const std::string note = entry_note(e, w.day, c.hebrew);
    add_list_columns(row, w.day,
                     {c.candles ? std::optional<std::string_view>("") : std::nullopt, name, kind,
                      key, e.mark.day_number, e.mark.days, month, note, &e},
                     kinds, c);
    row.summary = name;
    append_compact(row.uid, w.day);
    row.uid += "-";
    row.uid += key;
    if (e.mark.days > 1) {
        row.uid += "-";
        append_number(row.uid, e.mark.day_number);
    }
    row.uid += "-";
    row.uid += c.observance();
    row.category = kind;
    if (e.kind == MarkKind::omer) {
        row.description += ": ";
        row.description += omer_words(e.omer, c.hebrew);
    }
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

// The name of a timed entry: "Candle lighting", "Chanukah candles: 3".
std::string clock_entry_name(const Clock& clock, bool hebrew) {
    std::string name(clock_name(clock.kind, hebrew));
    if (clock.kind == ClockKind::chanukah) name += ": " + std::to_string(clock.candles);
    return name;
}

// A timed entry of a list, in the columns of the list's marked days: its
// date and time on the place's clock, or the words that say there is none.
void clock_row(Day day, const HebrewDate& hebrew, const Clock& clock, MarkKinds kinds, Context& c,
               ReportRow& row) {
    row.clear();
    const Day date = clock.at ? clock.at->date : day;
    row.date = date;
    if (clock.at) row.time_of_day = clock.at->time_of_day;
    const std::string name = clock_entry_name(clock, c.hebrew);
    const std::string_view key = clock_key(clock.kind);
    c.append_hebrew_date(row.description, hebrew);
    const std::string time = clock_text(clock);
    add_list_columns(row, date, {time, name, key, key, 1, 1, {}, clock.none_because, nullptr},
                     kinds, c);
    row.summary = name;
    append_compact(row.uid, date);
    row.uid += "-";
    row.uid += key;
    row.uid += "-";
    row.uid += c.observance();
    row.category = key;
    row.description += ", ";
    row.description += c.observance_words();
}

// The dates file's dates on `day` (of Hebrew year `hebrew_year`), for a
// walk that goes forward: each Hebrew year's dates are worked out when the
// walk comes to it.
std::span<const personal::PersonalDay> dates_on(Context& c, Day day, int hebrew_year) {
    if (!c.dates) return {};
    if (hebrew_year != c.dates_year || day < c.dates_last) {
        c.dates_year = hebrew_year;
        c.year_dates = personal::personal_days(*c.dates, hebrew_new_year(hebrew_year),
                                               hebrew_new_year(hebrew_year + 1) - days{1});
        c.next_date = 0;
    }
    c.dates_last = day;
    while (c.next_date < c.year_dates.size() && c.year_dates[c.next_date].day < day) ++c.next_date;
    std::size_t end = c.next_date;
    while (end < c.year_dates.size() && c.year_dates[end].day == day) ++end;
    return {c.year_dates.data() + c.next_date, end - c.next_date};
}

// A short, stable mark of an entry's text for its uid: FNV-1a of its bytes.
void append_text_mark(std::string& out, std::string_view text) {
    uint32_t hash = 2166136261u;
    for (const char ch : text) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 16777619u;
    }
    static constexpr char DIGITS[] = "0123456789abcdef";
    for (int shift = 28; shift >= 0; shift -= 4) out += DIGITS[(hash >> shift) & 0xF];
}

std::string personal_name(const personal::PersonalDay& p, bool hebrew) {
    return personal_entry_name(personal::kind_word(p.entry->kind), p.entry->text, p.years, hebrew);
}

// A date of the dates file in a list, in the columns of the list's marked
// days; its note is the rule that moved it, when one did.
void personal_row(const DayOfWalk& w, const personal::PersonalDay& p, MarkKinds kinds, Context& c,
                  ReportRow& row) {
    row.clear();
    row.date = w.day;
    const std::string_view kind = personal::kind_word(p.entry->kind);
    const std::string name = personal_name(p, c.hebrew);
    c.append_hebrew_date(row.description, w.hebrew);
    const std::string note = p.rule == personal::AnniversaryRule::same_date
                                 ? std::string()
                                 : personal::anniversary_rule_text(
                                       personal::anniversary_kind(p.entry->kind), p.rule, c.hebrew);
    add_list_columns(row, w.day,
                     {c.candles ? std::optional<std::string_view>("") : std::nullopt,
                      name,
                      kind,
                      kind,
                      1,
                      1,
                      {},
                      note,
                      nullptr},
                     kinds, c);
    row.summary = name;
    append_compact(row.uid, w.day);
    row.uid += "-";
    row.uid += kind;
    row.uid += "-";
    if (p.entry->kind == personal::DateKind::event) {
        append_number(row.uid, static_cast<int>(p.entry->month));
        row.uid += "-";
        append_number(row.uid, p.entry->day);
    } else {
        append_compact(row.uid, Day{p.entry->civil});
        if (p.entry->after_sunset) row.uid += "-evening";
    }
    row.uid += "-";
    append_text_mark(row.uid, p.entry->text);
    row.category = kind;
    row.description += ", ";
    row.description += c.observance_words();
}

// The kinds a day line names among its events: the marked days, not the
// reading, the Omer or the Daf Yomi, which have columns of their own.
bool is_event(MarkKind kind) {
    return kind != MarkKind::reading && kind != MarkKind::omer && kind != MarkKind::dafyomi;
}

// A day with the names of its marked days of `kinds` ("Pesach, day 3 of 8;
// ..."), its weekly reading on a Sabbath, and its Omer and Daf Yomi when
// asked for.
void day_row(const DayOfWalk& w, MarkKinds kinds, Context& c, ReportRow& row) {
    row.clear();
    row.date = w.day;
    // The Hebrew date and the events are made in the summary, which begins
    // with them, before they are copied into fields: a field's text is a place
    // in the row that the next field may move.
    c.append_hebrew_date(row.summary, w.hebrew);
    const std::size_t date_length = row.summary.size();
    row.category = "date";
    const DayEntry* reading = nullptr;
    const DayEntry* omer = nullptr;
    const DayEntry* daf = nullptr;
    bool first_event = true;
    for (const DayEntry& e : w.entries) {
        if (e.kind == MarkKind::reading) reading = &e;
        if (e.kind == MarkKind::omer) omer = &e;
        if (e.kind == MarkKind::dafyomi) daf = &e;
        if (!is_event(e.kind) || !wants(kinds, e.kind)) continue;
        row.summary += first_event ? ", " : "; ";
        first_event = false;
        row.summary += entry_name(e, w.month_count, c.israel, c.hebrew);
        const std::string_view kind = kind_word(e.kind);
        if (row.category.find(kind) == std::string::npos) {
            row.category += ",";
            row.category += kind;
        }
    }
    for (const personal::PersonalDay& p : dates_on(c, w.day, w.hebrew.year)) {
        row.summary += first_event ? ", " : "; ";
        first_event = false;
        row.summary += personal_name(p, c.hebrew);
        const std::string_view kind = personal::kind_word(p.entry->kind);
        if (row.category.find(kind) == std::string::npos) {
            row.category += ",";
            row.category += kind;
        }
    }
    const std::string_view summary = row.summary;
    row.add("date", format_civil_day(w.day));
    row.add("weekday", c.weekday(w.day));
    row.add("hebrew_date", summary.substr(0, date_length));
    row.add("events", first_event ? std::string_view() : summary.substr(date_length + 2));
    row.add("reading", reading ? reading_name(reading->reading, c.hebrew) : "");
    if (wants(kinds, MarkKind::omer))
        row.add("omer", omer ? omer_words(omer->omer, c.hebrew) : std::string());
    if (wants(kinds, MarkKind::dafyomi)) {
        row.add("daf_yomi", daf ? daf_yomi_name(daf->daf, c.hebrew) : c.hebrew ? "אין" : "none");
    }
    if (c.candles) {
        // The day's candle days and their times: "Candle lighting 16:15".
        std::string& times = row.add("candles");
        for (const CandleDay& cd : w.candle_days) {
            const Clock clock = candle_clock(*c.place, w.day, cd);
            if (!times.empty()) times += "; ";
            times += clock_entry_name(clock, c.hebrew);
            times += " ";
            times += clock.at ? clock_text(clock) : "(" + clock.none_because + ")";
        }
    }
    if (c.place) row.add("place", c.place->place.name);
    row.add("observance", c.observance());
    append_compact(row.uid, w.day);
    row.uid += "-day-";
    row.uid += c.observance();
    row.description.assign(summary.substr(0, date_length));
    row.description += ", ";
    row.description += c.observance_words();
}

Observance observance_of(const Context& c) {
    return c.israel ? Observance::israel : Observance::diaspora;
}

void single_day_row(Day day, MarkKinds kinds, Context& c, ReportRow& row) {
    walk_days(
        day, day, observance_of(c), kinds | kind_bit(MarkKind::reading),
        [&](const DayOfWalk& w) {
            day_row(w, kinds, c, row);
            return true;
        },
        c.candles);
}

// After the sunset of `day` at the place (`now` is past it): the Hebrew
// date that has begun and its marked days and reading, as fields of the
// day's row ("tonight", "tonight_events").
void add_evening(Day day, std::chrono::sys_seconds now, MarkKinds kinds, Context& c,
                 ReportRow& row) {
    CandleCustom custom = c.place->custom;
    const Place at{c.place->place.latitude, c.place->place.longitude, c.place->place.elevation};
    const std::optional<SolarTime> sunset =
        sun_crossings(at, day, sunrise_zenith(custom.use_elevation ? at.elevation : 0.0)).evening;
    if (!sunset || now < std::chrono::floor<std::chrono::seconds>(*sunset)) return;
    const Day next = day + days{1};
    if (next > LAST_DAY) return;
    ReportRow evening;
    single_day_row(next, kinds, c, evening);
    std::string events;
    for (const Field& f : evening.fields()) {
        if ((f.key == "events" || f.key == "reading") && !f.text.empty()) {
            if (!events.empty()) events += "; ";
            events += f.text;
        }
    }
    std::string tonight = c.hebrew ? "אחרי השקיעה: " : "after sunset: ";
    c.append_hebrew_date(tonight, to_hebrew(next));
    row.add("tonight", tonight);
    row.add("tonight_events", events);
}

// The day's times at the place, in the order of the day.
Status time_rows(Day day, Context& c, ReportSink& sink) {
    ReportRow row;
    const HebrewDate hebrew = to_hebrew(day);
    for (const Clock& clock : day_clock(*c.place, day)) {
        row.clear();
        const Day date = clock.at ? clock.at->date : day;
        row.date = date;
        if (clock.at) row.time_of_day = clock.at->time_of_day;
        const std::string_view key = clock_key(clock.kind);
        row.add("date", format_civil_day(date));
        row.add("time", clock_text(clock));
        row.add("weekday", c.weekday(date));
        c.append_hebrew_date(row.add("hebrew_date"), hebrew);
        row.add("name", clock_name(clock.kind, c.hebrew));
        row.add("kind", key);
        row.add("note", clock.none_because);
        row.add("place", c.place->place.name);
        row.add("observance", c.observance());
        row.summary = clock_name(clock.kind, c.hebrew);
        append_compact(row.uid, date);
        row.uid += "-";
        row.uid += key;
        row.category = key;
        if (const Status s = sink.row(row); !s) return s;
    }
    return {};
}

// The days of Hebrew year `hy` that lie in first..last; none when it has
// none there.
std::optional<std::pair<Day, Day>> days_of_year(int hy, Day first, Day last) {
    const Day from = std::max(first, hebrew_new_year(hy));
    const Day to = std::min(last, hebrew_new_year(hy + 1) - days{1});
    if (from > to) return std::nullopt;
    return std::pair{from, to};
}

// The candle days of a day row as timed events, for iCalendar.
Status candle_events(const DayOfWalk& w, MarkKinds kinds, Context& c, ReportSink& sink) {
    if (!c.timed_events) return {};
    ReportRow row;
    for (const CandleDay& cd : w.candle_days) {
        clock_row(w.day, w.hebrew, candle_clock(*c.place, w.day, cd), kinds, c, row);
        if (!row.time_of_day) continue;  // no time that day: the day's row says why
        if (const Status s = sink.row(row); !s) return s;
    }
    return {};
}

// Every day of first..last, in order.
Status day_rows(const DateRequest& r, Day first, Day last, Context& c, ReportSink& sink) {
    ReportRow row;
    Status status;
    walk_days(
        first, last, observance_of(c), r.kinds | kind_bit(MarkKind::reading),
        [&](const DayOfWalk& w) {
            day_row(w, r.kinds, c, row);
            status = sink.row(row);
            if (status) status = candle_events(w, r.kinds, c, sink);
            return static_cast<bool>(status);
        },
        c.candles);
    return status;
}

// The marked days of first..last of the kinds asked for, one row a day.
Status mark_rows(const DateRequest& r, Day first, Day last, Context& c, ReportSink& sink) {
    ReportRow row;
    Status status;
    walk_days(
        first, last, observance_of(c), r.kinds,
        [&](const DayOfWalk& w) {
            for (const DayEntry& e : w.entries) {
                mark_row(w, e, r.kinds, c, row);
                status = sink.row(row);
                if (!status) return false;
            }
            for (const personal::PersonalDay& p : dates_on(c, w.day, w.hebrew.year)) {
                personal_row(w, p, r.kinds, c, row);
                status = sink.row(row);
                if (!status) return false;
            }
            for (const CandleDay& cd : w.candle_days) {
                clock_row(w.day, w.hebrew, candle_clock(*c.place, w.day, cd), r.kinds, c, row);
                status = sink.row(row);
                if (!status) return false;
            }
            return true;
        },
        c.candles);
    return status;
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

// A yahrzeit or a Hebrew birthday of an event on `event_day` (after
// sunset: `evening`), the `n`th since the event.
void anniversary_row(bool yahrzeit, Day event_day, bool evening, const HebrewDate& event,
                     const personal::Anniversary& a, Context& c, ReportRow& row) {
    const auto kind =
        yahrzeit ? personal::AnniversaryKind::yahrzeit : personal::AnniversaryKind::birthday;
    const std::string_view key = yahrzeit ? "yahrzeit" : "birthday";
    const std::string target = c.hebrew_date_text(a.date);
    const std::string from = c.hebrew_date_text(event);
    const std::string on = format_civil_day(event_day);
    const std::string rule_text = personal::anniversary_rule_text(kind, a.rule, c.hebrew);
    row.clear();
    row.date = a.day;
    row.add("date", format_civil_day(a.day));
    row.add("weekday", c.weekday(a.day));
    row.add("hebrew_date", target);
    row.add("kind", key);
    row.add_number("years", a.date.year - event.year);
    row.add(yahrzeit ? "death" : "birth", on);
    row.add("after_sunset", evening ? "yes" : "no");
    row.add(yahrzeit ? "death_hebrew_date" : "birth_hebrew_date", from);
    row.add("rule", personal::anniversary_rule_key(a.rule));
    row.add("rule_text", rule_text);
    row.summary = std::string(anniversary_name(yahrzeit, c.hebrew)) + ", " + target;
    append_compact(row.uid, a.day);
    row.uid += "-";
    row.uid += key;
    row.uid += "-";
    append_compact(row.uid, event_day);
    if (evening) row.uid += "-evening";
    row.category = key;
    if (c.hebrew)
        row.description = std::string(yahrzeit ? "פטירה " : "לידה ") + on +
                          (evening ? " אחרי השקיעה" : "") + " (" + from + "); " + rule_text;
    else
        row.description = std::string(yahrzeit ? "Death " : "Birth ") + on +
                          (evening ? " after sunset" : "") + " (" + from + "); " + rule_text;
}

}  // namespace

void ReportRow::clear() {
    date = {};
    days = 1;
    summary.clear();
    uid.clear();
    category.clear();
    description.clear();
    time_of_day.reset();
    count_ = 0;
}

std::string& ReportRow::add(std::string_view key) {
    if (count_ == fields_.size()) fields_.emplace_back();
    Field& f = fields_[count_++];
    f.key = key;
    f.text.clear();
    f.number = false;
    f.for_scripts = false;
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

// The dates file a list or date line names: --dates FILE, or the default
// file when it exists; none with --no-dates or without a file.
Result<std::shared_ptr<const personal::DatesFile>> request_dates(
    const DateRequest& r, const places::ConfigEnvironment& environment) {
    using Dates = std::shared_ptr<const personal::DatesFile>;
    if (r.no_dates) return Dates{};
    std::string path = r.dates_file;
    if (path.empty()) {
        const std::optional<std::string> standard = personal::dates_file_path(environment);
        if (!standard) return Dates{};
        path = *standard;
    }
    const Result<std::optional<std::string>> text = places::read_config_file(path);
    if (!text) return Error{text.error()};
    if (!text->has_value()) {
        if (!r.dates_file.empty()) return Error{path + ": cannot be read: no such file"};
        return Dates{};
    }
    Result<personal::DatesFile> file = personal::read_dates(**text, path);
    if (!file) return Error{file.error()};
    return Dates{std::make_shared<const personal::DatesFile>(std::move(*file))};
}

Result<Report> build_report(const DateRequest& r, Day today,
                            const places::ConfigEnvironment& environment,
                            std::optional<std::chrono::sys_seconds> now) {
    ReportHead head;
    Context c{r.language == OutputLanguage::hebrew, r.israel};
    // The place of the request's times (and of its observance, in Israel).
    const bool placed = r.mode == Mode::date_line || r.mode == Mode::hebrew_date ||
                        r.mode == Mode::days || r.mode == Mode::holidays || r.mode == Mode::times;
    if (placed) {
        Result<std::optional<PlaceContext>> place = request_place(r, environment);
        if (!place) return Error{place.error()};
        c.place = std::move(*place);
        if (c.place) c.israel = c.place->israel;
    }
    if ((r.candles || r.mode == Mode::times) && !c.place)
        return Error{
            "the times of day need a place: --city NAME, or --lat, --lon and --tz, or a place in "
            "the configuration file"};
    c.candles = r.candles;
    c.timed_events = r.candles && r.format == OutputFormat::ics;
    if (r.mode == Mode::date_line || r.mode == Mode::hebrew_date || r.mode == Mode::days ||
        r.mode == Mode::holidays) {
        Result<std::shared_ptr<const personal::DatesFile>> dates = request_dates(r, environment);
        if (!dates) return Error{dates.error()};
        c.dates = std::move(*dates);
    }
    head.header.push_back({"calendar", "proleptic Gregorian"});
    head.header.push_back({"observance", std::string(c.observance())});
    head.header.push_back({"language", c.hebrew ? "he" : "en"});
    if (c.place) {
        head.header.push_back({"place", c.place->place.full_name.empty()
                                            ? c.place->place.name
                                            : c.place->place.full_name});
        head.header.push_back({"zone", c.place->zone.name()});
        head.zone = c.place->zone.name();
    }

    switch (r.mode) {
        case Mode::date_line:
        case Mode::hebrew_date: {
            // Today at a place is the date of the place's own clock.
            Day day = r.civil ? Day{*r.civil} : today;
            if (!r.civil && c.place && now) day = places::to_local(*now, c.place->zone).date;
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
            // After sunset the line also gives the next day's times.
            head.first_day = day;
            head.last_day = day + days{1};
            ReportRow row;
            single_day_row(day, r.kinds, c, row);
            // Today at a place, after its sunset: the next Hebrew day has
            // begun, and the line says so with that day's date and events.
            if (r.mode == Mode::date_line && !r.civil && c.place && !r.midnight && now)
                add_evening(day, *now, r.kinds, c, row);
            if (!c.timed_events) return single_row_report(std::move(head), std::move(row));
            return Report{std::move(head), [row = std::move(row), day, kinds = r.kinds,
                                            c](ReportSink& sink) mutable {
                              if (const Status s = sink.row(row); !s) return s;
                              Status status;
                              walk_days(
                                  day, day, observance_of(c), kinds,
                                  [&](const DayOfWalk& w) {
                                      status = candle_events(w, kinds, c, sink);
                                      return static_cast<bool>(status);
                                  },
                                  true);
                              return status;
                          }};
        }
        case Mode::days:
        case Mode::holidays:
        case Mode::readings:
        case Mode::molads: {
            const Result<std::pair<int, int>> years = list_years(r, today);
            if (!years) return Error{years.error()};
            // Plain variables, not structured bindings: the row makers'
            // lambda captures them, which clang before 16 refuses.
            const int first_year = years->first;
            const int last_year = years->second;
            const auto span = span_of(r, first_year, last_year);
            const auto first = span.first;
            const auto last = span.second;
            head.first_day = first;
            head.last_day = last;
            const std::string words = years_words(r, first_year, last_year, c);
            if (r.mode == Mode::days) {
                head.title = c.title("Days", "ימים", words);
            } else if (r.mode == Mode::holidays) {
                // The default set is the calendar's holidays; another set is
                // named by its kinds.
                std::string chosen;
                for (std::size_t k = 0; k < MARK_KIND_COUNT; ++k) {
                    if (!wants(r.kinds, static_cast<MarkKind>(k))) continue;
                    if (!chosen.empty()) chosen += ", ";
                    chosen += kind_word(static_cast<MarkKind>(k));
                }
                head.title =
                    r.kinds == DEFAULT_MARK_KINDS
                        ? c.title("Holidays", "חגים ומועדים", words)
                        : c.title("Days marked " + chosen, "ימים מסומנים (" + chosen + ")", words);
            } else if (r.mode == Mode::readings) {
                head.title = c.title("Sabbath readings", "פרשות השבוע", words);
            } else {
                head.title = c.title("Molads", "מולדות", words, false) +
                             (c.hebrew ? " (זמן ירושלים הממוצע)" : " (Jerusalem mean time)");
            }
            if (c.place && (r.mode == Mode::days || r.mode == Mode::holidays))
                head.title += ", " + c.place->place.name;
            // The rows are made when the report is written, each with the
            // request's own context.
            return Report{
                std::move(head),
                [r, first_year, last_year, first, last, c](ReportSink& sink) mutable -> Status {
                    switch (r.mode) {
                        case Mode::days:
                            return day_rows(r, first, last, c, sink);
                        case Mode::holidays:
                            return mark_rows(r, first, last, c, sink);
                        case Mode::readings:
                            return reading_rows(first, last, c, sink);
                        default:
                            return molad_rows(r, first_year, last_year, first, last, c, sink);
                    }
                }};
        }
        case Mode::times: {
            const Day day = r.civil ? Day{*r.civil}
                            : now   ? places::to_local(*now, c.place->zone).date
                                    : today;
            const Day last = r.civil_last ? Day{*r.civil_last} : day;
            head.first_day = day;
            head.last_day = last;
            if (const Status s = check_day(day, "that date"); !s) return Error{s.error()};
            if (const Status s = check_day(last, "that date"); !s) return Error{s.error()};
            const std::string where = c.place->place.name;
            const std::string days_text =
                format_civil_day(day) + (last > day ? ".." + format_civil_day(last) : "");
            head.title = c.hebrew ? "זמני היום: " + days_text + ", " + where
                                  : "Times of " + days_text + ", " + where;
            return Report{std::move(head), [day, last, c](ReportSink& sink) mutable {
                              for (Day d = day; d <= last; d += days{1}) {
                                  if (const Status s = time_rows(d, c, sink); !s) return s;
                              }
                              return Status{};
                          }};
        }
        case Mode::bar_mitzva:
        case Mode::bat_mitzva: {
            const bool bar = r.mode == Mode::bar_mitzva;
            const personal::MitzvaResult m =
                personal::mitzva_date(Day{*r.civil}, r.after_sunset, bar ? 13 : 12);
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
            row.add("rule", personal::mitzva_rule_key(m.rule));
            row.add("rule_text", personal::mitzva_rule_text(m.rule, c.hebrew));
            row.add("observance", c.observance());
            row.summary = head.title + ", " + target;
            append_compact(row.uid, m.day);
            row.uid += bar ? "-bar-mitzva-" : "-bat-mitzva-";
            append_compact(row.uid, Day{*r.civil});
            if (r.after_sunset) row.uid += "-evening";
            row.category = what;
            row.description = c.hebrew
                                  ? "לידה " + born + (r.after_sunset ? " אחרי השקיעה" : "") + " (" +
                                        birth + "); " + personal::mitzva_rule_text(m.rule, true)
                                  : "Birth " + born + (r.after_sunset ? " after sunset" : "") +
                                        " (" + birth + "); " + personal::mitzva_rule_text(m.rule);
            return single_row_report(std::move(head), std::move(row));
        }
        case Mode::yahrzeit:
        case Mode::birthday: {
            const bool yahrzeit = r.mode == Mode::yahrzeit;
            const auto kind = yahrzeit ? personal::AnniversaryKind::yahrzeit
                                       : personal::AnniversaryKind::birthday;
            const Day on{*r.civil};
            const bool evening = r.after_sunset;
            const HebrewDate event = personal::event_date(on, evening);
            const std::string_view name = anniversary_name(yahrzeit, c.hebrew);
            if (r.first_year == 0) {
                // The next one from today, today's included.
                if (const Status s = check_day(today, "today"); !s) return Error{s.error()};
                const std::optional<personal::Anniversary> next =
                    personal::next_anniversary(kind, event, today);
                if (!next || next->day > LAST_DAY)
                    return Error{"the next " + std::string(yahrzeit ? "yahrzeit" : "birthday") +
                                 " falls outside the supported years 0001..9999"};
                head.list = false;
                head.title = std::string(name);
                ReportRow row;
                anniversary_row(yahrzeit, on, evening, event, *next, c, row);
                return single_row_report(std::move(head), std::move(row));
            }
            const std::string of = format_civil_day(on) + (evening ? " after sunset" : "");
            const std::string of_he = format_civil_day(on) + (evening ? " אחרי השקיעה" : "");
            const std::string words = years_words(r, r.first_year, r.last_year, c);
            head.title = c.hebrew ? std::string(yahrzeit ? "ימי יארצייט לפטירה ב־"
                                                         : "ימי הולדת עבריים ללידה ב־") +
                                        of_he + ": " + words
                                  : std::string(yahrzeit ? "Yahrzeits of a death on "
                                                         : "Hebrew birthdays of a birth on ") +
                                        of + ", " + words;
            // Plain variables, not structured bindings: the lambda captures
            // them, which clang before 16 refuses.
            const auto span = span_of(r, r.first_year, r.last_year);
            const Day first = span.first;
            const Day last = span.second;
            return Report{std::move(head), [=](ReportSink& sink) mutable -> Status {
                              ReportRow row;
                              for (const personal::Anniversary& a :
                                   personal::anniversaries_between(kind, event, first, last)) {
                                  anniversary_row(yahrzeit, on, evening, event, a, c, row);
                                  if (const Status w = sink.row(row); !w) return w;
                              }
                              return {};
                          }};
        }
    }
    return Error{"no such request"};
}

}  // namespace orv::date
