#include "calendar/civil_calendar.h"

#include <chrono>

#include "calendar/hebrew_calendar.h"
#include "calendar/hebrew_year.h"

namespace orv {

std::optional<CycleEntry> find_cycle_entry(int16_t hebrew_year) {
    for (int16_t i = 0; i < 20; ++i) {
        const int16_t first = static_cast<int16_t>(TABLE_FIRST_YEAR + 19 * i);
        if (first <= hebrew_year && hebrew_year < first + 19)
            return CycleEntry{static_cast<int16_t>(1826 + 19 * i),
                              CYCLE_NEW_YEAR_DAY[static_cast<std::size_t>(i)]};
    }
    return std::nullopt;
}

DeficientComplete count_deficient_complete(int16_t hebrew_year) {
    const int16_t p = cycle_position(hebrew_year);
    const int16_t first = static_cast<int16_t>(hebrew_year - p + 1);
    // Only the new-year weekdays are needed, so only the Tishre molads are
    // computed: this runs for every festival placed.
    int16_t w = new_year_weekday(first);
    int16_t m = months_in_year(first);
    DeficientComplete counts;
    for (int16_t y = static_cast<int16_t>(first + 1); y <= hebrew_year; ++y) {
        // The weekday of y's new year classifies the year before it.
        const int16_t w_next = new_year_weekday(y);
        const int16_t t = classify_year(w, w_next, m);
        if (t == YEAR_DEFICIENT) ++counts.deficient;
        if (t == YEAR_COMPLETE) ++counts.complete;
        w = w_next;
        m = months_in_year(y);
    }
    return counts;
}

std::optional<CivilDate> civil_new_year_date_from_table(int16_t hebrew_year) {
    const std::optional<CycleEntry> entry = find_cycle_entry(hebrew_year);
    if (!entry) return std::nullopt;
    const int16_t p = cycle_position(hebrew_year);
    // Each Hebrew year of 354 days falls 11 days short of a civil year of 365.
    const int16_t drift = static_cast<int16_t>(11 * (p - 1));
    const DeficientComplete dc = count_deficient_complete(hebrew_year);
    int16_t civil_leaps = 0;  // 29 Februaries passed since the cycle began
    for (int16_t c = static_cast<int16_t>(entry->civil_year + 1); c <= entry->civil_year + p - 1;
         ++c)
        civil_leaps = static_cast<int16_t>(civil_leaps + is_civil_leap_year(c));
    // 30-day months added since then.
    const int16_t hebrew_leaps = leap_years_before_position(p);
    const int16_t shift =
        static_cast<int16_t>(drift + dc.deficient + civil_leaps - 30 * hebrew_leaps - dc.complete);
    CivilDate date{static_cast<int16_t>(entry->civil_year + p - 1), 10,
                   static_cast<int16_t>(entry->day - shift)};
    if (date.day <= 0) {
        date.day = static_cast<int16_t>(date.day + 30);
        date.month = 9;
    }
    return date;
}

CivilDate civil_new_year_date_from_epoch(int16_t hebrew_year) {
    return civil_date_of(hebrew_new_year(hebrew_year));
}

CivilDate civil_new_year_date(int16_t hebrew_year) {
    if (auto table = civil_new_year_date_from_table(hebrew_year)) return *table;
    return civil_new_year_date_from_epoch(hebrew_year);
}

}  // namespace orv
