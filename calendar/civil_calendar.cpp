#include "calendar/civil_calendar.h"

#include <chrono>

#include "calendar/hebrew_year.h"

namespace orv {

namespace {

// 1 Tishre 5785 fell on 3 October 2024: ties the linear day count to the
// civil calendar.
constexpr int16_t ANCHOR_HEBREW_YEAR = 5785;
constexpr std::chrono::year_month_day ANCHOR_CIVIL{std::chrono::year{2024}, std::chrono::October,
                                                   std::chrono::day{3}};

// The Tishre molad of a Hebrew year (>= 1) both as a linear day count from
// the epoch molad's week and reduced to weekday, hour and parts: the arithmetic
// of compute_molads for month 0 alone, without the other twelve months.
struct TishreMolad {
    int32_t linear_day = 0;
    Molad molad;
};

TishreMolad tishre_molad(int16_t hebrew_year) {
    const int32_t months = months_before_year(hebrew_year);
    const int32_t parts = MEAN_MONTH_PARTS * months + EPOCH_MOLAD_PARTS;
    const int32_t hours = MEAN_MONTH_HOURS * months + EPOCH_MOLAD_HOURS + parts / PARTS_PER_HOUR;
    const int32_t day = MEAN_MONTH_DAYS * months + EPOCH_MOLAD_DAY + hours / HOURS_PER_DAY;
    return {day, Molad{weekday_of_count(day), static_cast<int16_t>(hours % HOURS_PER_DAY),
                       static_cast<int16_t>(parts % PARTS_PER_HOUR)}};
}

// Weekday 1..7 of 1 Tishre of a Hebrew year (>= 2) from its molad.
int16_t new_year_weekday_from(int16_t hebrew_year, const Molad& m) {
    return compute_new_year_weekday(m.day, m.hour, m.part, months_in_year(hebrew_year - 1),
                                    months_in_year(hebrew_year));
}

// Days from the epoch molad's week to 1 Tishre of `hebrew_year` (>= 2): a
// linear day count whose value modulo 7 is the weekday (0 standing for 7).
int32_t hebrew_new_year_day_number(int16_t hebrew_year) {
    const TishreMolad t = tishre_molad(hebrew_year);
    // The postponements move the new year 0..2 days past the molad's weekday.
    const int32_t delay = (new_year_weekday_from(hebrew_year, t.molad) - t.molad.day + 7) % 7;
    return t.linear_day + delay;
}

}  // namespace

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
    int16_t w = new_year_weekday_from(first, tishre_molad(first).molad);
    int16_t m = months_in_year(first);
    DeficientComplete counts;
    for (int16_t y = static_cast<int16_t>(first + 1); y <= hebrew_year; ++y) {
        // The weekday of y's new year classifies the year before it.
        const int16_t w_next = new_year_weekday_from(y, tishre_molad(y).molad);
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
    using namespace std::chrono;
    const int32_t offset =
        hebrew_new_year_day_number(hebrew_year) - hebrew_new_year_day_number(ANCHOR_HEBREW_YEAR);
    const year_month_day ymd{sys_days{ANCHOR_CIVIL} + days{offset}};
    return CivilDate{static_cast<int16_t>(static_cast<int>(ymd.year())),
                     static_cast<int16_t>(static_cast<unsigned>(ymd.month())),
                     static_cast<int16_t>(static_cast<unsigned>(ymd.day()))};
}

CivilDate civil_new_year_date(int16_t hebrew_year) {
    if (auto table = civil_new_year_date_from_table(hebrew_year)) return *table;
    return civil_new_year_date_from_epoch(hebrew_year);
}

}  // namespace orv
