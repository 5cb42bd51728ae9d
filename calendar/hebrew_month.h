// The months of the Hebrew year as identities, the one rule that places a
// month in a year of 12 or 13 months, and a Hebrew date.
#pragma once

#include <cstdint>

namespace orv {

// A month by what it is, whatever the year: tishre .. elul carry the index
// they have in a 12-month year (0 Tishre .. 11 Elul), so the design's tables,
// which date festivals in that numbering, hold identities as they stand.
// `adar` is the Adar of a common year and Adar II of a leap year (where Purim
// and the other Adar dates fall); `adar_i` exists only in a leap year.
enum class HebrewMonth : int16_t {
    tishre = 0,
    cheshvan = 1,
    kislev = 2,
    tevet = 3,
    shvat = 4,
    adar = 5,
    nissan = 6,
    iyar = 7,
    sivan = 8,
    tammuz = 9,
    av = 10,
    elul = 11,
    adar_i = 12,
};

// Month counts of a common and of a leap (embolismic) year.
inline constexpr int16_t COMMON_YEAR_MONTHS = 12;
inline constexpr int16_t LEAP_YEAR_MONTHS = 13;

// The one leap rule of the month numbering. The index (0-based within its
// year, the numbering of the year context and the molad arrays) of month `m`
// in a year of month_count (12 or 13) months: a 13-month year has Adar I
// where a 12-month year has Adar, so Adar (Adar II) and the months after it
// stand one later. Precondition: adar_i only with 13 months.
constexpr int16_t month_index(HebrewMonth m, int16_t month_count) {
    const auto v = static_cast<int16_t>(m);
    const auto adar = static_cast<int16_t>(HebrewMonth::adar);
    if (m == HebrewMonth::adar_i) return adar;
    if (month_count == LEAP_YEAR_MONTHS && v >= adar) return static_cast<int16_t>(v + 1);
    return v;
}

// The month that a date of month `m` falls in, in a year of month_count
// months: Adar I of a year of 12 months is its one Adar; every other month is
// itself.
constexpr HebrewMonth month_in_year(HebrewMonth m, int16_t month_count) {
    return m == HebrewMonth::adar_i && month_count != LEAP_YEAR_MONTHS ? HebrewMonth::adar : m;
}

// The month at index 0..month_count-1 of a year of month_count months: the
// inverse of month_index.
constexpr HebrewMonth month_at(int16_t index, int16_t month_count) {
    const auto adar = static_cast<int16_t>(HebrewMonth::adar);
    if (month_count == LEAP_YEAR_MONTHS && index >= adar)
        return index == adar ? HebrewMonth::adar_i : static_cast<HebrewMonth>(index - 1);
    return static_cast<HebrewMonth>(index);
}

static_assert(month_index(HebrewMonth::adar, 13) == 6 && month_index(HebrewMonth::adar, 12) == 5);
static_assert(month_index(HebrewMonth::nissan, 13) == 7 &&
              month_index(HebrewMonth::shvat, 13) == 4);
static_assert(month_at(5, 13) == HebrewMonth::adar_i && month_at(6, 13) == HebrewMonth::adar);
static_assert(month_at(12, 13) == HebrewMonth::elul && month_at(11, 12) == HebrewMonth::elul);

// Indexes of the months before either Adar, the same in a year of 12 or 13
// months, for code that indexes a year's arrays.
inline constexpr int16_t TISHRE = static_cast<int16_t>(HebrewMonth::tishre);
inline constexpr int16_t CHESHVAN = static_cast<int16_t>(HebrewMonth::cheshvan);
inline constexpr int16_t KISLEV = static_cast<int16_t>(HebrewMonth::kislev);
inline constexpr int16_t TEVET = static_cast<int16_t>(HebrewMonth::tevet);

// A day of the Hebrew calendar: month is the index within its year (0 =
// Tishre, the year's own numbering; see month_index), day 1..30. The one
// Hebrew date of the program, the full-screen program's and orv-date's alike;
// calendar/hebrew_calendar.h converts it to and from a day and makes one from
// a month's identity.
struct HebrewDate {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;

    constexpr HebrewDate() = default;
    // Takes int so that loops counting years, months and days in int make
    // dates without a cast at each call; every year (up to 32766), month
    // index and day of the calendar fits the 16-bit fields.
    constexpr HebrewDate(int y, int m, int d)
        : year(static_cast<int16_t>(y)),
          month(static_cast<int16_t>(m)),
          day(static_cast<int16_t>(d)) {}

    friend bool operator==(const HebrewDate&, const HebrewDate&) = default;
};

}  // namespace orv
