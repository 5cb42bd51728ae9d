// The Daf Yomi: one leaf (both of its sides) of the Babylonian Talmud a day,
// the tractates in a fixed order, each leaf numbered as the printed volumes
// number it, the cycles following each other without a gap from
// 11 September 1923. Pure arithmetic on the day count.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace orv {

// The tractates in the order the cycle learns them. Kinnim, Tamid and
// Middot are printed at the end of Meilah's volume and go on with its leaf
// numbers.
enum class Tractate : int16_t {
    berachot,
    shabbat,
    eruvin,
    pesachim,
    shekalim,
    yoma,
    sukkah,
    beitzah,
    rosh_hashana,
    taanit,
    megillah,
    moed_katan,
    chagigah,
    yevamot,
    ketubot,
    nedarim,
    nazir,
    sotah,
    gittin,
    kiddushin,
    bava_kamma,
    bava_metzia,
    bava_batra,
    sanhedrin,
    makkot,
    shevuot,
    avodah_zarah,
    horayot,
    zevachim,
    menachot,
    chullin,
    bechorot,
    arachin,
    temurah,
    keritot,
    meilah,
    kinnim,
    tamid,
    middot,
    niddah,
};
inline constexpr std::size_t TRACTATE_COUNT = static_cast<std::size_t>(Tractate::niddah) + 1;

// The last leaf of each tractate as the cycle learns it, by Tractate.
// Shekalim is given by the leaves of the edition learnt from the eighth
// cycle on; the cycles before it learnt it in an edition of 13 leaves
// (SHEKALIM_EARLY_LAST_PAGE). Of the three short tractates in Meilah's
// volume, each takes the leaves after the one before it: Kinnim 23..25, Tamid
// 26..33, Middot 34..37 (the leaf a tractate begins on in print, when it
// shares it with the one before, is learnt with that one).
inline constexpr std::array<int16_t, TRACTATE_COUNT> TRACTATE_LAST_PAGE = {
    64,  157, 105, 121, 22, 88, 56, 40, 35,  31,  32,  29, 27, 122, 112, 91, 66, 49, 90, 82,
    119, 119, 176, 113, 24, 49, 76, 14, 120, 110, 142, 61, 34, 34,  28,  22, 25, 33, 37, 73,
};
inline constexpr int16_t SHEKALIM_EARLY_LAST_PAGE = 13;

// Whether a tractate continues the leaf numbers of the one before it in the
// same volume rather than beginning at leaf 2.
constexpr bool continues_volume(Tractate t) {
    return t == Tractate::kinnim || t == Tractate::tamid || t == Tractate::middot;
}

// The first leaf learnt of a tractate: 2 (a volume's first leaf is its title
// page), or the leaf after the last of the tractate before it in the volume.
constexpr int16_t first_page(Tractate t) {
    if (!continues_volume(t)) return 2;
    const auto before = static_cast<std::size_t>(t) - 1;
    return static_cast<int16_t>(TRACTATE_LAST_PAGE[before] + 1);
}

// The first day of the first cycle, and the cycles that learnt the early
// Shekalim.
inline constexpr std::chrono::sys_days FIRST_DAF_YOMI_DAY{std::chrono::year{1923} /
                                                          std::chrono::September / 11};
inline constexpr int16_t EARLY_CYCLES = 7;

// A day of the cycle: the tractate, the leaf and the cycle (1-based).
struct DafYomi {
    Tractate tractate = Tractate::berachot;
    int16_t page = 2;
    int16_t cycle = 1;
    friend bool operator==(const DafYomi&, const DafYomi&) = default;
};

// The last leaf of a tractate in a cycle with the early or the later
// Shekalim.
constexpr int16_t last_page(Tractate t, bool early_shekalim) {
    if (t == Tractate::shekalim && early_shekalim) return SHEKALIM_EARLY_LAST_PAGE;
    return TRACTATE_LAST_PAGE[static_cast<std::size_t>(t)];
}

// The leaves of a cycle, one day each.
constexpr int32_t pages_in_cycle(bool early_shekalim) {
    int32_t pages = 0;
    for (std::size_t i = 0; i < TRACTATE_COUNT; ++i) {
        const auto t = static_cast<Tractate>(i);
        pages += last_page(t, early_shekalim) - first_page(t) + 1;
    }
    return pages;
}
inline constexpr int32_t EARLY_CYCLE_DAYS = pages_in_cycle(true);
inline constexpr int32_t CYCLE_DAYS = pages_in_cycle(false);
static_assert(EARLY_CYCLE_DAYS == 2702 && CYCLE_DAYS == 2711);

// The page learnt on `day`; none before FIRST_DAF_YOMI_DAY. Constant time:
// the cycle by division, the tractate by a search of the cycle's 40 starts.
std::optional<DafYomi> daf_yomi_on(std::chrono::sys_days day);

}  // namespace orv
