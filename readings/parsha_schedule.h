// The Sabbath readings of one Hebrew year: from "Bereshit" on the last
// Saturday of Tishre to the last Sabbath on or before Tishre 23 of the next
// year, with joined readings and the festivals that take a Sabbath's place.
#pragma once

#include <array>
#include <cstdint>

#include "calendar/hebrew_text.h"
#include "calendar/hebrew_year.h"
#include "calendar/modes.h"

namespace orv {

// One Sabbath. month is the month index in year Y's numbering; after Y's last
// month the walk restarts at 0, so 0 also stands for Tishre of Y + 1.
struct ParshaEntry {
    int16_t month = 0;
    int16_t day = 0;             // 1..30
    const char* name = nullptr;  // null only in the end marker
};

// Filled from entry 0 and closed by an end marker (month 0, day 0, no name).
// Holds 50, 51, 54 or 55 Sabbaths.
inline constexpr std::size_t PARSHA_SCHEDULE_SIZE = 65;
using ParshaSchedule = std::array<ParshaEntry, PARSHA_SCHEDULE_SIZE>;

// Reading indexes 0..52 are single readings, 53..59 the joined ones.
inline constexpr std::size_t READING_COUNT = 60;
extern const std::array<const char*, READING_COUNT> PARSHA_NAMES;
extern const std::array<const char*, READING_COUNT> PARSHA_NAMES_HE;
// 0 Pesach, 1 Shavuot, 2 Rosh Hashana, 3 Yom Kipur, 4 Succot, 5 Shemini Atz.
extern const std::array<const char*, 6> FESTIVAL_SABBATH_NAMES;
extern const std::array<const char*, 6> FESTIVAL_SABBATH_NAMES_HE;

// Text of reading 0..59 in `language`.
const char* parsha_name(Language language, int16_t reading);
// Text of festival Sabbath 0..5 in `language`.
const char* festival_sabbath_name(Language language, int16_t festival);

// Reading index 0..59 for ordinary-Sabbath counter k (advanced by one when a
// joined reading is chosen), from the year's 1 Tishre weekday w, month count,
// month lengths, Shavuot weekday (of Sivan 6) and next year's 1 Tishre weekday.
int16_t next_regular_reading(int16_t& k, int16_t new_year_weekday, int16_t month_count,
                             const MonthArray& month_lengths, int16_t shavuot_weekday,
                             int16_t next_new_year_weekday);

// The schedule of year Y from its Tishre molad (weekday 1..7, hour, parts),
// the month counts of Y - 1 and Y, Y's month lengths, Y's Shavuot weekday and
// the weekday of 1 Tishre of Y + 1; names in `language`.
ParshaSchedule build_parsha_schedule(int16_t molad_day, int16_t molad_hour, int16_t molad_part,
                                     int16_t months_before, int16_t month_count,
                                     const MonthArray& month_lengths, int16_t shavuot_weekday,
                                     int16_t next_new_year_weekday, Language language);

}  // namespace orv
