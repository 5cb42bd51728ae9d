// Helpers shared by the year-context tests: the position fields of a context,
// the expected contents of its slots and schedules computed year by year
// without the context, and std::chrono dates.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <ostream>

#include "calendar/civil_calendar.h"
#include "calendar/hebrew_year.h"
#include "context/year_context.h"
#include "holidays/holiday_table.h"
#include "readings/reading_schedule.h"

namespace orv::test_support {

// The fields that say where a context stands, in both views.
struct Position {
    int16_t hebrew_year, hebrew_month, civil_year, civil_month, civil_day, hebrew_day,
        civil_first_weekday, slot1_weekday;
    friend bool operator==(const Position&, const Position&) = default;
};

inline Position position_of(const YearContext& c) {
    return {c.hebrew_year, c.hebrew_month, c.civil_year,          c.civil_month,
            c.civil_day,   c.hebrew_day,   c.civil_first_weekday, c.slot[1].new_year_weekday};
}

inline std::ostream& operator<<(std::ostream& os, const Position& p) {
    return os << "{Hebrew " << p.hebrew_year << " month " << p.hebrew_month << " day "
              << p.hebrew_day << "; civil " << p.civil_year << "-" << p.civil_month << "-"
              << p.civil_day << "; first weekday " << p.civil_first_weekday << "; slot 1 weekday "
              << p.slot1_weekday << "}";
}

inline std::chrono::sys_days days_of(int16_t y, int16_t m, int16_t d) {
    using namespace std::chrono;
    return sys_days{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}};
}

inline std::chrono::sys_days days_of(const CivilDate& d) {
    return days_of(d.year, d.month, d.day);
}

// Weekday 1..7 (1 = Sunday) of a day by std::chrono.
inline int16_t chrono_weekday(std::chrono::sys_days d) {
    return static_cast<int16_t>(std::chrono::weekday{d}.c_encoding() + 1);
}

// Year facts computed one year at a time, cached for the sweeps.
class YearOracle {
public:
    const YearFacts& facts(int16_t year) {
        auto it = facts_.find(year);
        if (it == facts_.end()) it = facts_.emplace(year, compute_year_facts(year)).first;
        return it->second;
    }

    // The Shavuot weekday and schedule of `year`, each built from that year's
    // and the next year's facts alone.
    int16_t shavuot_weekday(int16_t year, ViewMode view) {
        return compute_holidays(year, view, facts(year).data.month_lengths,
                                facts(static_cast<int16_t>(year + 1)).data.month_lengths)
            .shavuot_weekday;
    }
    const ParshaSchedule& schedule(int16_t year, ViewMode view) {
        auto it = schedules_.find(year);
        if (it == schedules_.end()) {
            const HebrewYearData& d = facts(year).data;
            it = schedules_
                     .emplace(year,
                              build_parsha_schedule(d.molad_day[0], d.molad_hour[0],
                                                    d.molad_part[0], d.months_before, d.month_count,
                                                    d.month_lengths, shavuot_weekday(year, view),
                                                    facts(year).next_new_year_weekday))
                     .first;
        }
        return it->second;
    }

private:
    std::map<int16_t, YearFacts> facts_;
    std::map<int16_t, ParshaSchedule> schedules_;
};

inline bool same_entry(const ParshaEntry& a, const ParshaEntry& b) {
    if (a.month != b.month || a.day != b.day) return false;
    return a.reading == b.reading;
}

inline ::testing::AssertionResult same_schedule(const ParshaSchedule& a, const ParshaSchedule& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!same_entry(a[i], b[i]))
            return ::testing::AssertionFailure()
                   << "entry " << i << " differs: (" << a[i].month << ", " << a[i].day << ") vs ("
                   << b[i].month << ", " << b[i].day << ") or in its reading";
    return ::testing::AssertionSuccess();
}

// Slot k holds hebrew_year - 1 + k: molads and counts of all four, month
// lengths of slots 0..2, the 1 Tishre weekday of slots 2 and 3.
inline ::testing::AssertionResult slots_describe_their_years(const YearContext& c,
                                                             YearOracle& oracle) {
    for (std::size_t k = 0; k < 4; ++k) {
        const int16_t y = static_cast<int16_t>(c.hebrew_year - 1 + static_cast<int16_t>(k));
        const HebrewYearData& want = oracle.facts(y).data;
        const HebrewYearData& got = c.slot[k];
        const std::size_t n = static_cast<std::size_t>(want.month_count);
        for (std::size_t i = 0; i < n; ++i)
            if (got.molad_day[i] != want.molad_day[i] || got.molad_hour[i] != want.molad_hour[i] ||
                got.molad_part[i] != want.molad_part[i])
                return ::testing::AssertionFailure() << "slot " << k << " molad " << i;
        if (got.months_before != want.months_before || got.month_count != want.month_count ||
            got.months_after != want.months_after)
            return ::testing::AssertionFailure() << "slot " << k << " month counts";
        if (k < 3)
            for (std::size_t i = 0; i < n; ++i)
                if (got.month_lengths[i] != want.month_lengths[i])
                    return ::testing::AssertionFailure()
                           << "slot " << k << " length of month " << i;
        if (k >= 2 && got.new_year_weekday != want.new_year_weekday)
            return ::testing::AssertionFailure() << "slot " << k << " new-year weekday";
    }
    return ::testing::AssertionSuccess();
}

// A context ready for stepping in the civil view from `year`.
inline YearContext civil_context(int16_t year, const StepEnv& env) {
    YearContext c;
    c.entered_civil_year = year;
    setup_from_civil_year(c, env);
    return c;
}

inline YearContext hebrew_context(int16_t year, const StepEnv& env) {
    YearContext c;
    c.hebrew_year = year;
    setup_from_hebrew_year(c, env);
    return c;
}

}  // namespace orv::test_support
