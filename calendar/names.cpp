#include "calendar/names.h"

#include "calendar/hebrew_month.h"

namespace orv {

namespace {
// Entries 1..12 name the months of a 12-month year in order; a 13-month year
// takes its months before Adar I from them and those from Adar I on from
// entries 13..20.
constexpr std::size_t LEAP_YEAR_ADAR_I_ENTRY = 13;

// The table entry of month number m (index + 1, 0 for the placeholder).
std::size_t month_entry(int16_t m, int16_t month_count) {
    const int16_t index = static_cast<int16_t>(m - 1);
    const int16_t adar_i = month_index(HebrewMonth::adar_i, LEAP_YEAR_MONTHS);
    if (month_count != LEAP_YEAR_MONTHS || index < adar_i) return static_cast<std::size_t>(m);
    return LEAP_YEAR_ADAR_I_ENTRY + static_cast<std::size_t>(index - adar_i);
}
}  // namespace

const char* hebrew_month_name(int16_t m, int16_t month_count) {
    return HEBREW_MONTH_NAMES[month_entry(m, month_count)];
}

const char* hebrew_month_name_he(int16_t m, int16_t month_count) {
    return HEBREW_MONTH_NAMES_HE[month_entry(m, month_count)];
}

const char* civil_month_name(int16_t m) {
    return CIVIL_MONTH_NAMES[static_cast<std::size_t>(m)];
}

const char* weekday_name(int16_t n) {
    return WEEKDAY_NAMES[static_cast<std::size_t>(n >= 1 && n <= 7 ? n : 0)];
}

const char* weekday_name_he(int16_t n) {
    return WEEKDAY_NAMES_HE[static_cast<std::size_t>(n >= 1 && n <= 7 ? n : 0)];
}

}  // namespace orv
