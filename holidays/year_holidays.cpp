/*
 * Places a year's holidays as day offsets from 1 Tishre, using only the month lengths and the
 * weekday of that first day. Festivals go in first, then, when all is set, the minor fasts and the
 * new moons. The groups are built separately, and the final sort merges them into calendar order.
 */
#include "holidays/year_holidays.h"

#include <algorithm>
#include <cstddef>

#include "calendar/weekday.h"
#include "holidays/holiday_table.h"

namespace orv {

std::vector<HolidayDay> year_holidays(int16_t month_count, const MonthArray& month_lengths,
                                      int16_t new_year_weekday, Observance observance, bool all) {
    const auto at = [&](HebrewMonth month, int16_t day) {
        return day_of_year(month_index(month, month_count), day, month_lengths);
    };
    // Whole weeks drop out: offset 8 falls on the same weekday as offset 1.
    const auto weekday = [&](int16_t first) { return weekday_after(new_year_weekday, first % 7); };

    std::vector<HolidayDay> out;
    out.reserve(FESTIVAL_COUNT +
                (all ? MINOR_FAST_COUNT + static_cast<std::size_t>(month_count) : 0));
    for (std::size_t r = 0; r < FESTIVAL_COUNT; ++r) {
        HolidayDay h;
        h.festival = static_cast<Festival>(r);
        const HolidayRecord rec = observed_record(h.festival, observance);
        const int16_t dated = at(rec.month, rec.first_day);
        // The shift depends on the weekday of the nominal date, so that date is worked out first.
        const int16_t move = festival_move(h.festival, weekday(dated));
        h.first = static_cast<int16_t>(dated + move);
        h.days = rec.days;
        h.moved = move != 0;
        out.push_back(h);
    }
    if (all) {
        for (std::size_t f = 0; f < MINOR_FAST_COUNT; ++f) {
            HolidayDay h;
            h.kind = HolidayKind::minor_fast;
            h.fast = static_cast<MinorFast>(f);
            const int16_t dated = at(MINOR_FAST_DATES[f].month, MINOR_FAST_DATES[f].day);
            const int16_t move = minor_fast_move(h.fast, weekday(dated));
            h.first = static_cast<int16_t>(dated + move);
            h.moved = move != 0;
            out.push_back(h);
        }
        // m counts months from 0, so starting at 1 skips Tishre and m - 1 is the month just ended.
        for (int16_t m = 1; m < month_count; ++m) {
            HolidayDay h;
            h.kind = HolidayKind::new_moon;
            h.month = month_at(m, month_count);
            const bool two_days = month_lengths[static_cast<std::size_t>(m - 1)] == 30;
            h.first = day_of_year(m, 1, month_lengths);
            // After a 30-day Tishre, 1 Cheshvan is offset 30, and its new moon begins at 29.
            if (two_days) --h.first;
            h.days = two_days ? 2 : 1;
            out.push_back(h);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const HolidayDay& a, const HolidayDay& b) { return a.first < b.first; });
    return out;
}

}  // namespace orv
