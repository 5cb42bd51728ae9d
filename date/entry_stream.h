// What orv-date lists, one entry a day: the calendar core's marked days
// (festival days, eves, fasts, minor and modern days, Rosh Chodesh, the
// special Sabbaths and Shabbat Mevarchim), the weekly reading, the Omer's
// count and the Daf Yomi page, walked day by day over any range with one
// Hebrew year held at a time. Pure computation.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "date/calendar_day.h"
#include "date/molads.h"
#include "holidays/candle_days.h"
#include "holidays/day_marks.h"
#include "holidays/festival.h"
#include "learning/daf_yomi.h"
#include "readings/reading_schedule.h"

namespace orv::date {

struct DayEntry {
    MarkKind kind = MarkKind::yomtov;
    DayMark mark{};      // a marked day of the core: which, and its day of how many
    Reading reading{};   // kind reading
    int16_t omer = 0;    // kind omer: 1..49
    DafYomi daf{};       // kind dafyomi
    MonthMolad molad{};  // Shabbat Mevarchim: the molad of the month it blesses
};

// One day of a walk: its civil and Hebrew dates, the month count of its
// Hebrew year (to name its months) and its entries of the kinds asked for.
struct DayOfWalk {
    Day day{};
    HebrewDate hebrew{};
    int16_t month_count = 12;
    std::span<const DayEntry> entries;
    std::span<const CandleDay> candle_days;  // with a walk's candle days: the day's
};

// Calls `each` for every day of first..last (in FIRST_DAY..LAST_DAY), in
// order, with the day's entries of `kinds` under `observance`: the core's
// marks in its order, then the reading, the Omer and the Daf Yomi page.
// Stops early when `each` returns false. With `candle_days`, each day also
// has its candle days (year_candle_days).
void walk_days(Day first, Day last, Observance observance, MarkKinds kinds,
               const std::function<bool(const DayOfWalk&)>& each, bool candle_days = false);

}  // namespace orv::date
