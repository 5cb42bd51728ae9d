#include "learning/daf_yomi.h"

#include <algorithm>

namespace orv {
namespace {

// Days from a cycle's first day to the first day of each tractate, and past
// the last one, with the early or the later Shekalim.
using CycleStarts = std::array<int32_t, TRACTATE_COUNT + 1>;

constexpr CycleStarts cycle_starts(bool early_shekalim) {
    CycleStarts starts{};
    for (std::size_t i = 0; i < TRACTATE_COUNT; ++i) {
        const auto t = static_cast<Tractate>(i);
        starts[i + 1] = starts[i] + last_page(t, early_shekalim) - first_page(t) + 1;
    }
    return starts;
}

constexpr CycleStarts EARLY_STARTS = cycle_starts(true);
constexpr CycleStarts STARTS = cycle_starts(false);
static_assert(EARLY_STARTS[TRACTATE_COUNT] == EARLY_CYCLE_DAYS &&
              STARTS[TRACTATE_COUNT] == CYCLE_DAYS);

}  // namespace

std::optional<DafYomi> daf_yomi_on(std::chrono::sys_days day) {
    const int32_t days = (day - FIRST_DAF_YOMI_DAY).count();
    if (days < 0) return std::nullopt;
    constexpr int32_t early_days = int32_t{EARLY_CYCLES} * EARLY_CYCLE_DAYS;
    const bool early = days < early_days;
    const int32_t cycle_days = early ? EARLY_CYCLE_DAYS : CYCLE_DAYS;
    const int32_t counted = early ? days : days - early_days;
    const int32_t cycle = counted / cycle_days + (early ? 1 : EARLY_CYCLES + 1);
    const int32_t into = counted % cycle_days;
    const CycleStarts& starts = early ? EARLY_STARTS : STARTS;
    // The last start at or before `into`.
    const auto next = std::upper_bound(starts.begin() + 1, starts.end(), into);
    const auto index = static_cast<std::size_t>(next - starts.begin() - 1);
    const auto tractate = static_cast<Tractate>(index);
    return DafYomi{tractate, static_cast<int16_t>(first_page(tractate) + into - starts[index]),
                   static_cast<int16_t>(cycle)};
}

}  // namespace orv
