#include "date/molads.h"

namespace orv::date {
namespace {

constexpr int64_t PARTS_PER_DAY = int64_t{HOURS_PER_DAY} * PARTS_PER_HOUR;
constexpr int PARTS_PER_MINUTE = PARTS_PER_HOUR / 60;
// Hour 0 of a Hebrew day is 6 pm of the civil day before.
constexpr int EVENING_HOUR = 18;

}  // namespace

YearMolads year_molads(int hebrew_year) {
    YearMolads out;
    out.shape = year_shape(hebrew_year);
    // The new year's day number ties the molads' day count to the civil one.
    const int64_t tishre_day = tishre_molad_parts(hebrew_year) / PARTS_PER_DAY;
    const int delay = static_cast<int>(
        (out.shape.new_year_weekday - (tishre_day % 7 == 0 ? 7 : tishre_day % 7) + 7) % 7);
    const Day tishre_molad_day = out.shape.new_year - std::chrono::days{delay};
    for (int m = 0; m < out.shape.month_count; ++m) {
        const int64_t parts = month_molad_parts(hebrew_year, m);
        const int64_t day = parts / PARTS_PER_DAY;
        const int64_t in_day = parts % PARTS_PER_DAY;
        MonthMolad mm;
        mm.month_index = m;
        mm.weekday = static_cast<int>(day % 7 == 0 ? 7 : day % 7);
        mm.hour = static_cast<int>(in_day / PARTS_PER_HOUR);
        mm.part = static_cast<int>(in_day % PARTS_PER_HOUR);
        const Day hebrew_day = tishre_molad_day + std::chrono::days{day - tishre_day};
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
