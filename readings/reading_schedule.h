// The Sabbath readings of one Hebrew year: from "Bereshit" on the last
// Saturday of Tishre to the last Sabbath on or before Tishre 23 of the next
// year, with joined readings and the festivals that take a Sabbath's place,
// by identity. The names they are shown by belong to the screens and
// programs that show them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "calendar/hebrew_year.h"
#include "holidays/festival.h"

namespace orv {

// Reading indexes 0..52 are single readings in the order of the cycle,
// 53..59 the joined ones.
inline constexpr std::size_t READING_COUNT = 60;
inline constexpr int16_t FIRST_JOINED_READING = 53;

// The festivals whose days take a Sabbath's place, in this order.
enum class FestivalSabbath : int16_t {
    pesach = 0,
    shavuot = 1,
    rosh_hashana = 2,
    yom_kippur = 3,
    sukkot = 4,
    shemini_atzeret = 5,
};
inline constexpr std::size_t FESTIVAL_SABBATH_COUNT = 6;

// The festival of a festival Sabbath.
constexpr Festival festival_of(FestivalSabbath s) {
    constexpr std::array<Festival, FESTIVAL_SABBATH_COUNT> festivals = {
        Festival::pesach,     Festival::shavuot, Festival::rosh_hashana,
        Festival::yom_kippur, Festival::sukkot,  Festival::shmini_atzeret,
    };
    return festivals[static_cast<std::size_t>(s)];
}

// What a Sabbath reads: weekly reading 0..59 (53..59 joined), a festival
// Sabbath, or nothing (the end marker of a schedule).
class Reading {
public:
    constexpr Reading() = default;
    static constexpr Reading weekly(int16_t reading) { return Reading{reading}; }
    static constexpr Reading festival(FestivalSabbath s) {
        return Reading{static_cast<int16_t>(READING_COUNT + static_cast<std::size_t>(s))};
    }

    constexpr bool is_none() const { return code_ == NONE; }
    constexpr bool is_weekly() const { return code_ >= 0 && code_ < int16_t{READING_COUNT}; }
    constexpr bool is_festival() const { return code_ >= int16_t{READING_COUNT}; }
    // Precondition: is_weekly().
    constexpr int16_t reading() const { return code_; }
    // Precondition: is_festival().
    constexpr FestivalSabbath festival_sabbath() const {
        return static_cast<FestivalSabbath>(code_ - int16_t{READING_COUNT});
    }
    friend constexpr bool operator==(Reading, Reading) = default;

private:
    static constexpr int16_t NONE = -1;
    constexpr explicit Reading(int16_t code) : code_(code) {}
    int16_t code_ = NONE;
};

// One Sabbath. month is the month index in year Y's numbering; after Y's last
// month the walk restarts at 0, so 0 also stands for Tishre of Y + 1.
struct ParshaEntry {
    int16_t month = 0;
    int16_t day = 0;    // 1..30
    Reading reading{};  // none only in the end marker
};

// Filled from entry 0 and closed by an end marker (month 0, day 0, reading
// none). Holds 50, 51, 54 or 55 Sabbaths.
inline constexpr std::size_t PARSHA_SCHEDULE_SIZE = 65;
using ParshaSchedule = std::array<ParshaEntry, PARSHA_SCHEDULE_SIZE>;

// Reading index 0..59 for ordinary-Sabbath counter k (advanced by one when a
// joined reading is chosen), from the year's 1 Tishre weekday w, month count,
// month lengths, Shavuot weekday (of Sivan 6) and next year's 1 Tishre weekday.
int16_t next_regular_reading(int16_t& k, int16_t new_year_weekday, int16_t month_count,
                             const MonthArray& month_lengths, int16_t shavuot_weekday,
                             int16_t next_new_year_weekday);

// The schedule of year Y from its Tishre molad (weekday 1..7, hour, parts),
// the month counts of Y - 1 and Y, Y's month lengths, Y's Shavuot weekday and
// the weekday of 1 Tishre of Y + 1, as `observance` keeps the festivals. In
// Israel the eighth day of Pesach and the second of Shavuot are ordinary
// Sabbaths, so Israel reads one reading ahead until the diaspora's next
// joined reading from Behar-Bechukotai on, which Israel reads as two.
ParshaSchedule build_parsha_schedule(int16_t molad_day, int16_t molad_hour, int16_t molad_part,
                                     int16_t months_before, int16_t month_count,
                                     const MonthArray& month_lengths, int16_t shavuot_weekday,
                                     int16_t next_new_year_weekday,
                                     Observance observance = Observance::diaspora);

}  // namespace orv
