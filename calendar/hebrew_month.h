// The months of the Hebrew year by name, the one rule that moves a month of
// the 12-month numbering into a 13-month year, and a Hebrew date.
#pragma once

#include <cstdint>

namespace orv {

// Month indexes of a 12-month year (0-based within the year). In a 13-month
// year index 5 is Adar I, 6 Adar II, and the months from Nissan on stand one
// later: use leap_shifted_month.
inline constexpr int16_t TISHRE = 0;
inline constexpr int16_t CHESHVAN = 1;
inline constexpr int16_t KISLEV = 2;
inline constexpr int16_t TEVET = 3;
inline constexpr int16_t SHVAT = 4;
inline constexpr int16_t ADAR = 5;
inline constexpr int16_t NISSAN = 6;
inline constexpr int16_t IYAR = 7;
inline constexpr int16_t SIVAN = 8;
inline constexpr int16_t TAMMUZ = 9;
inline constexpr int16_t AV = 10;
inline constexpr int16_t ELUL = 11;

// Index of Adar II in a 13-month year.
inline constexpr int16_t ADAR_II = 6;

// Month counts of a common and of a leap (embolismic) year.
inline constexpr int16_t COMMON_YEAR_MONTHS = 12;
inline constexpr int16_t LEAP_YEAR_MONTHS = 13;

// The index, in a year of month_count (12 or 13) months, of the month whose
// index in a 12-month year is month (0..11): from Adar on a 13-month year has
// Adar I before it, so months after Shvat move on by one. Adar itself becomes
// Adar II, where Purim and the other Adar dates of a leap year fall.
constexpr int16_t leap_shifted_month(int16_t month, int16_t month_count) {
    return static_cast<int16_t>(month_count == LEAP_YEAR_MONTHS && month > SHVAT ? month + 1
                                                                                 : month);
}

// A day of the Hebrew calendar: month is the index within its year (0 =
// Tishre, the year's own numbering), day 1..30.
struct HebrewDate {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    friend bool operator==(const HebrewDate&, const HebrewDate&) = default;
};

}  // namespace orv
