#include "calendar/names.h"

#include "calendar/hebrew_month.h"

namespace orv {

namespace {
// In a 13-month year month numbers from Adar I (index + 1) on name entries
// 13..20 of the tables.
std::size_t month_entry(int16_t m, int16_t month_count) {
    return static_cast<std::size_t>(month_count == LEAP_YEAR_MONTHS && m >= ADAR + 1 ? m + 7 : m);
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
