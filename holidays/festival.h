// The festivals and fasts by identity, and the two observances: what the
// reading schedule and the programs name, apart from the festival table's
// dates and rules (holiday_table.h), so that a change to the table rebuilds
// only what reads it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orv {

// The festivals of HOLIDAY_TABLE, in its order (their values are their
// record indexes). tisha_bav is the fast of Av, a fast day kept with them.
enum class Festival : int16_t {
    rosh_hashana = 0,
    yom_kippur = 1,
    sukkot = 2,
    shmini_atzeret = 3,
    simchat_torah = 4,
    chanukah = 5,
    tu_bishvat = 6,
    purim = 7,
    pesach = 8,
    lag_baomer = 9,
    shavuot = 10,
    tisha_bav = 11,
};
inline constexpr std::size_t FESTIVAL_COUNT = 12;

// The four minor fasts, in the order of the year.
enum class MinorFast : int16_t { gedaliah = 0, tevet = 1, esther = 2, tammuz = 3 };
inline constexpr std::size_t MINOR_FAST_COUNT = 4;

// Which festival days are kept: the diaspora's, or Israel's one-day
// festivals.
enum class Observance : int16_t { diaspora = 0, israel = 1 };

}  // namespace orv
