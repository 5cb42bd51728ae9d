/*
 * Places a Hebrew year's holidays on the day count, picks them out by range or by single day, and
 * names them. The two selecting functions filter what hebrew_year_entries returns for the Hebrew
 * years they touch. Nothing is kept between calls, so each call works its years out anew.
 */
#include "date/day_entries.h"

#include "date/names.h"

namespace orv::date {

std::vector<DayEntry> hebrew_year_entries(int hebrew_year, bool israel, bool all) {
    const YearShape s = year_shape(hebrew_year);
    std::vector<DayEntry> out;
    // The core gives h.first as an offset from the new year, so 0 is the new year's day itself.
    for (const HolidayDay& h :
         year_holidays(static_cast<int16_t>(s.month_count), s.month_lengths,
                       static_cast<int16_t>(s.new_year_weekday),
                       israel ? Observance::israel : Observance::diaspora, all))
        out.push_back(DayEntry{s.new_year + std::chrono::days{h.first}, h, s.month_count});
    return out;
}

std::vector<DayEntry> entries_between(Day first, Day last, bool israel, bool all) {
    std::vector<DayEntry> out;
    // Both end years are included. An entry that began before first is left out even when it runs
    // into the range.
    for (int hy = to_hebrew(first).year; hy <= to_hebrew(last).year; ++hy)
        for (const DayEntry& e : hebrew_year_entries(hy, israel, all))
            if (e.first >= first && e.first <= last) out.push_back(e);
    return out;
}

std::vector<DayEntry> entries_on(Day day, bool israel) {
    // The end is exclusive: an entry of 3 days covers its first day and the two after it, not the
    // day at first + 3.
    std::vector<DayEntry> out;
    // Every entry of a Hebrew year ends within that year.
    for (const DayEntry& e : hebrew_year_entries(to_hebrew(day).year, israel, true))
        if (e.first <= day && day < e.first + std::chrono::days{e.days()}) out.push_back(e);
    return out;
}

std::string entry_name(const DayEntry& entry, bool hebrew) {
    switch (entry.holiday.kind) {
        case HolidayKind::festival:
            return std::string(festival_name(entry.holiday.festival, hebrew));
        case HolidayKind::minor_fast:
            return std::string(minor_fast_name(entry.holiday.fast, hebrew));
        case HolidayKind::new_moon:
            return new_moon_name(entry.holiday.month, entry.month_count, hebrew);
    }
    return {};
}

std::string kind_name(HolidayKind kind) {
    switch (kind) {
        case HolidayKind::festival:
            return "festival";
        case HolidayKind::minor_fast:
            return "minor fast";
        case HolidayKind::new_moon:
            return "new moon";
    }
    return {};
}

}  // namespace orv::date
