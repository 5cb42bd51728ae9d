/*
 * Lists the molads of a Hebrew year in month order, restating each as a civil day and clock time.
 * The number of entries follows the year's shape, 12 or 13, and a separate helper words the year
 * type by its sign.
 */
#include "date/molads.h"

namespace orv::date {
namespace {

constexpr int PARTS_PER_MINUTE = PARTS_PER_HOUR / 60;
// Hour 0 of a Hebrew day is 6 pm of the civil day before.
constexpr int EVENING_HOUR = 18;

}  // namespace

YearMolads year_molads(int hebrew_year) {
    YearMolads out;
    const auto year = static_cast<int16_t>(hebrew_year);
    out.shape = year_shape(year);
    for (int16_t m = 0; m < out.shape.month_count; ++m) {
        const MoladTime t = molad_of_month(year, m);
        MonthMolad mm;
        mm.month_index = m;
        mm.weekday = t.molad.day;
        mm.hour = t.molad.hour;
        mm.part = t.molad.part;
        const Day hebrew_day = day_of_number(t.day_number);
        // Hours 0..5 still belong to the civil evening before: hour 2 is 20:00 of that date, while
        // hour 6 is 0:00 of the Hebrew day's own date.
        const bool evening = mm.hour < HOURS_PER_DAY - EVENING_HOUR;
        mm.civil_day = evening ? hebrew_day - std::chrono::days{1} : hebrew_day;
        mm.clock_hour = evening ? mm.hour + EVENING_HOUR : mm.hour - (HOURS_PER_DAY - EVENING_HOUR);
        mm.clock_minute = mm.part / PARTS_PER_MINUTE;
        mm.clock_parts = mm.part % PARTS_PER_MINUTE;
        out.months.push_back(mm);
    }
    return out;
}

const char* year_type_name(int year_type, bool hebrew) {
    if (hebrew) return year_type < 0 ? "חסרה" : year_type > 0 ? "שלמה" : "כסדרה";
    return year_type < 0 ? "deficient" : year_type > 0 ? "complete" : "regular";
}

}  // namespace orv::date
