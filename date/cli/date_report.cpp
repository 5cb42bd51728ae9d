#include "date/cli/date_report.h"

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

struct Context {
    bool hebrew = false;  // names and numerals in Hebrew
    bool israel = false;
    std::string observance() const { return israel ? "israel" : "diaspora"; }
    std::string observance_words() const {
        if (hebrew) return israel ? "מנהג ארץ ישראל" : "מנהג חוץ לארץ";
        return israel ? "Israel observance" : "diaspora observance";
    }
    // The title of a list: "what of years, observance" in English; in
    // Hebrew "what: years, observance".
    std::string title(const std::string& english, const std::string& hebrew_words,
                      const std::string& years, bool with_observance = true) const {
        std::string t = this->hebrew ? hebrew_words + ": " + years : english + " of " + years;
        return with_observance ? t + ", " + observance_words() : t;
    }
};

std::string hebrew_date_text(const HebrewDate& d, const Context& c) {
    const int count = months_in_year(d.year);
    if (c.hebrew)
        return hebrew_numeral(d.day) + " " + month_name_he(d.month, count) + " " +
               hebrew_year_numeral(d.year);
    return std::to_string(d.day) + " " + month_name_en(d.month, count) + " " +
           std::to_string(d.year);
}

std::string weekday_text(Day day, const Context& c) {
    return c.hebrew ? weekday_name_he(weekday_of(day)) : weekday_name_en(weekday_of(day));
}

std::string compact(Day day) {
    std::string s = format_civil_day(day);
    std::erase(s, '-');
    return s;
}

std::vector<Field> header_fields(const Context& c) {
    return {{"calendar", std::string("proleptic Gregorian")},
            {"observance", c.observance()},
            {"language", std::string(c.hebrew ? "he" : "en")}};
}

// The civil days a list of `years` covers: civil years, or Hebrew years from
// their 1 Tishre to the eve of the next.
std::pair<Day, Day> span_of(const DateRequest& r) {
    if (r.hebrew_years)
        return {hebrew_new_year(r.first_year), hebrew_new_year(r.last_year + 1) - days{1}};
    return {Day{std::chrono::year{r.first_year} / 1 / 1},
            Day{std::chrono::year{r.last_year} / 12 / 31}};
}

std::string years_words(const DateRequest& r, const Context& c) {
    const bool range = r.first_year != r.last_year;
    if (c.hebrew) {
        const auto numeral = [&r](int y) {
            return r.hebrew_years ? hebrew_year_numeral(y) : std::to_string(y);
        };
        std::string s = r.hebrew_years ? (range ? "השנים " : "שנת ")
                                       : (range ? "השנים האזרחיות " : "השנה האזרחית ");
        s += numeral(r.first_year);
        if (range) s += "–" + numeral(r.last_year);
        return s;
    }
    std::string s = r.hebrew_years ? "Hebrew year" : "civil year";
    if (!range) return s + " " + std::to_string(r.first_year);
    return s + "s " + std::to_string(r.first_year) + ".." + std::to_string(r.last_year);
}

std::string entry_note(const DayEntry& e) {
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

ReportRow entry_row(const DayEntry& e, const Context& c) {
    ReportRow row;
    row.date = e.first;
    row.days = e.days();
    const std::string name = entry_name(e, c.hebrew);
    const Day last = e.first + days{e.days() - 1};
    row.fields = {{"date", format_civil_day(e.first)},
                  {"weekday", weekday_text(e.first, c)},
                  {"hebrew_date", hebrew_date_text(to_hebrew(e.first), c)},
                  {"name", name},
                  {"kind", kind_name(e.holiday.kind)},
                  {"days", int64_t{e.days()}},
                  {"last_date", format_civil_day(last)},
                  {"note", entry_note(e)},
                  {"observance", c.observance()}};
    row.summary = name;
    const char* kind = e.holiday.kind == HolidayKind::festival     ? "festival"
                       : e.holiday.kind == HolidayKind::minor_fast ? "fast"
                                                                   : "new-moon";
    row.uid =
        compact(e.first) + "-" + kind + "-" + std::to_string(uid_number(e)) + "-" + c.observance();
    row.category = kind_name(e.holiday.kind);
    row.description = hebrew_date_text(to_hebrew(e.first), c) + ", " + c.observance_words();
    return row;
}

ReportRow reading_row(const ReadingDay& r, const Context& c) {
    ReportRow row;
    row.date = r.day;
    const bool festival = r.reading.is_festival();
    const std::string name(reading_name(r.reading, c.hebrew));
    row.fields = {{"date", format_civil_day(r.day)},
                  {"weekday", weekday_text(r.day, c)},
                  {"hebrew_date", hebrew_date_text(to_hebrew(r.day), c)},
                  {"name", name},
                  {"kind", std::string(festival ? "festival sabbath" : "reading")},
                  {"observance", c.observance()}};
    row.summary = name;
    row.uid = compact(r.day) + "-reading-" + c.observance();
    row.category = festival ? "festival sabbath" : "reading";
    row.description = hebrew_date_text(to_hebrew(r.day), c) + ", " + c.observance_words();
    return row;
}

ReportRow molad_row(const YearMolads& y, const MonthMolad& m, const Context& c) {
    ReportRow row;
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
    row.fields = {{"date", format_civil_day(m.civil_day)},
                  {"weekday", weekday_text(m.civil_day, c)},
                  {"time", std::string(clock)},
                  {"month", month + " " + year},
                  {"molad", std::string(molad)},
                  {"year", int64_t{y.shape.year}},
                  {"year_type", std::string(year_type_name(y.shape.year_type, c.hebrew))},
                  {"year_length", int64_t{y.shape.length}},
                  {"months", int64_t{y.shape.month_count}},
                  {"observance", c.observance()}};
    row.summary = (c.hebrew ? "מולד " : "Molad ") + month + " " + year;
    row.uid = compact(m.civil_day) + "-molad-" + std::to_string(y.shape.year) + "-" +
              std::to_string(m.month_index);
    row.category = "molad";
    row.description = std::string(clock) + " Jerusalem mean time; " + molad;
    return row;
}

// The text that names a day's festivals, fasts and new moons, with the day
// of one that lasts several ("Pesach (day 3 of 8)").
std::string day_events(Day day, const std::vector<DayEntry>& entries, const Context& c) {
    std::string out;
    for (const DayEntry& e : entries) {
        if (day < e.first || day >= e.first + days{e.days()}) continue;
        if (!out.empty()) out += "; ";
        out += entry_name(e, c.hebrew);
        if (e.days() > 1) {
            const auto n = (day - e.first).count() + 1;
            const std::string of = std::to_string(e.days());
            out += c.hebrew ? " (יום " + std::to_string(n) + " מתוך " + of + ")"
                            : " (day " + std::to_string(n) + " of " + of + ")";
        }
    }
    return out;
}

ReportRow day_row(Day day, const HebrewDate& hd, const std::string& events,
                  const std::string& reading, const Context& c) {
    ReportRow row;
    row.date = day;
    row.fields = {{"date", format_civil_day(day)},
                  {"weekday", weekday_text(day, c)},
                  {"hebrew_date", hebrew_date_text(hd, c)},
                  {"events", events},
                  {"reading", reading},
                  {"observance", c.observance()}};
    row.summary = hebrew_date_text(hd, c) + (events.empty() ? "" : ", " + events);
    row.uid = compact(day) + "-day-" + c.observance();
    row.category = "date";
    row.description = c.observance_words();
    return row;
}

// The reading a day line names: the Sabbath's weekly reading. A festival
// that takes the Sabbath's place is named once, among the day's events.
std::string day_reading(const ReadingDay& r, const Context& c) {
    if (!r.reading.is_weekly()) return {};
    return std::string(reading_name(r.reading, c.hebrew));
}

ReportRow single_day_row(Day day, const Context& c) {
    const HebrewDate hd = to_hebrew(day);
    std::string reading;
    if (weekday_of(day) == SATURDAY) reading = day_reading(reading_on(day, c.israel), c);
    return day_row(day, hd, day_events(day, entries_on(day, c.israel), c), reading, c);
}

// Every day of first..last. For Hebrew years the days are reached from their
// Hebrew dates (month by month, day by day), for civil years from the civil
// days, so that a list checks the conversion in the direction it is asked.
void add_day_rows(const DateRequest& r, Day first, Day last, const Context& c,
                  std::vector<ReportRow>& rows) {
    std::vector<DayEntry> entries;
    for (int hy = to_hebrew(first).year; hy <= to_hebrew(last).year; ++hy) {
        const std::vector<DayEntry> year = hebrew_year_entries(hy, c.israel, true);
        entries.insert(entries.end(), year.begin(), year.end());
    }
    const std::vector<ReadingDay> readings = readings_between(first, last, c.israel);
    std::size_t next_reading = 0;
    std::size_t first_entry = 0;  // entries before it have ended
    const auto add = [&](Day day, const HebrewDate& hd) {
        while (first_entry < entries.size() &&
               entries[first_entry].first + days{8} < day)  // no entry lasts more than 8 days
            ++first_entry;
        std::vector<DayEntry> near;
        for (std::size_t i = first_entry; i < entries.size() && entries[i].first <= day; ++i)
            near.push_back(entries[i]);
        std::string reading;
        if (next_reading < readings.size() && readings[next_reading].day == day)
            reading = day_reading(readings[next_reading++], c);
        rows.push_back(day_row(day, hd, day_events(day, near, c), reading, c));
    };
    if (r.hebrew_years) {
        for (int hy = r.first_year; hy <= r.last_year; ++hy) {
            const YearShape s = year_shape(hy);
            for (int m = 0; m < s.month_count; ++m)
                for (int d = 1; d <= s.month_lengths[static_cast<std::size_t>(m)]; ++d) {
                    const HebrewDate hd{hy, m, d};
                    add(to_day(hd, s), hd);
                }
        }
    } else {
        for (Day day = first; day <= last; day += days{1}) add(day, to_hebrew(day));
    }
}

Status check_day(Day day, const std::string& what) {
    if (day < FIRST_DAY || day > LAST_DAY)
        return Error{what + " falls outside the supported years 0001..9999"};
    return {};
}

}  // namespace

std::string field_text(const Field& field) {
    if (const auto* s = std::get_if<std::string>(&field.value)) return *s;
    return std::to_string(std::get<int64_t>(field.value));
}

Result<Report> build_report(const DateRequest& r, Day today) {
    Report rep;
    Context c{r.language == OutputLanguage::hebrew, r.israel};
    rep.header = header_fields(c);
    const auto set_columns = [&rep] {
        if (!rep.rows.empty())
            for (const Field& f : rep.rows.front().fields) rep.columns.push_back(f.key);
    };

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
            rep.list = false;
            rep.title = c.hebrew ? "תאריך" : "Date";
            rep.rows.push_back(single_day_row(day, c));
            set_columns();
            return rep;
        }
        case Mode::days:
        case Mode::holidays:
        case Mode::readings:
        case Mode::molads: {
            const auto [first, last] = span_of(r);
            if (r.mode == Mode::days) {
                rep.title = c.title("Days", "ימים", years_words(r, c));
                add_day_rows(r, first, last, c, rep.rows);
            } else if (r.mode == Mode::holidays) {
                rep.title = r.all ? c.title("Festivals, fasts and new moons",
                                            "חגים, צומות וראשי חודשים", years_words(r, c))
                                  : c.title("Festivals", "חגים ומועדים", years_words(r, c));
                for (const DayEntry& e : entries_between(first, last, r.israel, r.all))
                    rep.rows.push_back(entry_row(e, c));
            } else if (r.mode == Mode::readings) {
                rep.title = c.title("Sabbath readings", "פרשות השבוע", years_words(r, c));
                for (const ReadingDay& s : readings_between(first, last, r.israel))
                    rep.rows.push_back(reading_row(s, c));
            } else {
                rep.title = c.title("Molads", "מולדות", years_words(r, c), false) +
                            (c.hebrew ? " (זמן ירושלים הממוצע)" : " (Jerusalem mean time)");
                // A Hebrew year lists all its months, though a molad may fall a
                // day or two before its 1 Tishre; a civil year the molads in it.
                const int first_year = r.hebrew_years ? r.first_year : to_hebrew(first).year;
                const int last_year = r.hebrew_years ? r.last_year : to_hebrew(last).year + 1;
                for (int hy = first_year; hy <= last_year; ++hy) {
                    const YearMolads y = year_molads(hy);
                    for (const MonthMolad& m : y.months)
                        if (r.hebrew_years || (m.civil_day >= first && m.civil_day <= last))
                            rep.rows.push_back(molad_row(y, m, c));
                }
            }
            set_columns();
            return rep;
        }
        case Mode::bar_mitzva:
        case Mode::bat_mitzva: {
            const bool bar = r.mode == Mode::bar_mitzva;
            const MitzvaResult m = mitzva_date(Day{*r.civil}, r.after_sunset, bar ? 13 : 12);
            if (const Status s =
                    check_day(m.day, std::string(bar ? "the bar" : "the bat") + " mitzva");
                !s)
                return Error{s.error()};
            const std::string what = bar ? "bar mitzva" : "bat mitzva";
            rep.title = c.hebrew ? (bar ? "בר מצווה" : "בת מצווה")
                        : bar    ? "Bar mitzva"
                                 : "Bat mitzva";
            ReportRow row;
            row.date = m.day;
            row.fields = {{"date", format_civil_day(m.day)},
                          {"weekday", weekday_text(m.day, c)},
                          {"hebrew_date", hebrew_date_text(m.target, c)},
                          {"kind", what},
                          {"age", int64_t{m.age}},
                          {"birth", format_civil_day(Day{*r.civil})},
                          {"after_sunset", std::string(r.after_sunset ? "yes" : "no")},
                          {"birth_hebrew_date", hebrew_date_text(m.birth, c)},
                          {"rule", mitzva_rule_key(m.rule)},
                          {"rule_text", mitzva_rule_text(m.rule, c.hebrew)},
                          {"observance", c.observance()}};
            row.summary = rep.title + ", " + hebrew_date_text(m.target, c);
            row.uid = compact(m.day) + "-" + (bar ? "bar" : "bat") + "-mitzva-" +
                      compact(Day{*r.civil}) + (r.after_sunset ? "-evening" : "");
            row.category = what;
            row.description =
                c.hebrew ? "לידה " + format_civil_day(Day{*r.civil}) +
                               (r.after_sunset ? " אחרי השקיעה" : "") + " (" +
                               hebrew_date_text(m.birth, c) + "); " + mitzva_rule_text(m.rule, true)
                         : "Birth " + format_civil_day(Day{*r.civil}) +
                               (r.after_sunset ? " after sunset" : "") + " (" +
                               hebrew_date_text(m.birth, c) + "); " + mitzva_rule_text(m.rule);
            rep.rows.push_back(std::move(row));
            set_columns();
            return rep;
        }
    }
    return rep;
}

}  // namespace orv::date
