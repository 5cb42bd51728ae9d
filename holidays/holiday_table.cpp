// Placeholder: the festival table is being written.
#include "holidays/holiday_table.h"

namespace orv {
const std::array<HolidayRecord, HOLIDAY_COUNT + 1> HOLIDAY_TABLE{};
HolidayDate holiday_civil_date(const MonthArray&, const MonthArray&, int16_t, int16_t, int16_t,
                               ViewMode, const HebrewYearData&, const HebrewYearData&) {
    return {};
}
HolidayList compute_holidays(int16_t, ViewMode, const MonthArray&, const MonthArray&) { return {}; }
}  // namespace orv
