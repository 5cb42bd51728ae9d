#include "readings/reading_schedule.h"

#include <cstddef>

#include "holidays/holiday_table.h"

namespace orv {

namespace {

// Reading indexes: the singles that may be joined to the one after them, and
// the joined readings that replace such a pair.
constexpr int16_t VAYAKEL = 21;
constexpr int16_t TAZRIA = 26;
constexpr int16_t ACHARE_MOT = 28;
constexpr int16_t BEHAR = 31;
constexpr int16_t HUKKAT = 38;
constexpr int16_t MATTOT = 41;
constexpr int16_t NIZAVIM = 50;
constexpr int16_t VAYAKEL_PEKUDE = 53;
constexpr int16_t TAZRIA_METZORA = 54;
constexpr int16_t ACHARE_MOT_KEDOSHIM = 55;
constexpr int16_t BEHAR_BECHUKOTAI = 56;
constexpr int16_t HUKKAT_BALAK = 57;
constexpr int16_t MATTOT_MASE = 58;
constexpr int16_t NITZAVIM_VAYELECH = 59;

// The last day of Tishre of the next year that still belongs to this year's
// schedule: Shemini Atzeret is on the 22nd, and the cycle restarts after the
// 23rd.
constexpr int16_t LAST_TISHRE_DAY_KEPT = 23;

// The first joined reading whose halves Israel reads apart while it is a
// reading ahead; Hukkat-Balak, Mattot-Mase and Nitzavim-Vayelech follow it.
constexpr int16_t FIRST_REALIGNING_JOIN = BEHAR_BECHUKOTAI;
// The first halves of the joined readings 53..59.
constexpr std::array<int16_t, READING_COUNT - FIRST_JOINED_READING> JOINED_FIRST_HALF = {
    VAYAKEL, TAZRIA, ACHARE_MOT, BEHAR, HUKKAT, MATTOT, NIZAVIM};

// What a Sabbath reads in place of the weekly reading when each festival
// falls on it: its festival Sabbath, or none (Chanukah's days keep the
// weekly reading).
constexpr std::array<Reading, FESTIVAL_COUNT> make_festival_readings() {
    std::array<Reading, FESTIVAL_COUNT> readings{};
    for (std::size_t s = 0; s < FESTIVAL_SABBATH_COUNT; ++s) {
        const auto sabbath = static_cast<FestivalSabbath>(s);
        readings[static_cast<std::size_t>(festival_of(sabbath))] = Reading::festival(sabbath);
    }
    return readings;
}
constexpr std::array<Reading, FESTIVAL_COUNT> FESTIVAL_READINGS = make_festival_readings();

// The months (by identity) that hold a festival taking a Sabbath's place.
constexpr std::array<bool, 13> make_festival_sabbath_months() {
    std::array<bool, 13> months{};
    for (std::size_t s = 0; s < FESTIVAL_SABBATH_COUNT; ++s) {
        const Festival f = festival_of(static_cast<FestivalSabbath>(s));
        months[static_cast<std::size_t>(holiday_record(f).month)] = true;
    }
    return months;
}
constexpr std::array<bool, 13> FESTIVAL_SABBATH_MONTHS = make_festival_sabbath_months();

// The festival Sabbath of the Sabbath at month index m, day d of a year of
// month_count months, when a festival's days under `observance` take its
// place, else none; the Sabbaths of the other months are answered at once.
constexpr Reading festival_reading_on(int16_t m, int16_t d, int16_t month_count,
                                      Observance observance) {
    const HebrewMonth month = month_at(m, month_count);
    if (!FESTIVAL_SABBATH_MONTHS[static_cast<std::size_t>(month)]) return Reading{};
    const std::optional<Festival> f = festival_on(month, d, observance);
    return f ? FESTIVAL_READINGS[static_cast<std::size_t>(*f)] : Reading{};
}

}  // namespace

int16_t next_regular_reading(int16_t& k, int16_t new_year_weekday, int16_t month_count,
                             const MonthArray& month_lengths, int16_t shavuot_weekday,
                             int16_t next_new_year_weekday) {
    const bool leap = month_count == LEAP_YEAR_MONTHS;
    bool joined = false;
    int16_t pair = k;
    switch (k) {
        case VAYAKEL: {
            // A common year that begins on Thursday with both Cheshvan and
            // Kislev full has one Sabbath more before Pesach.
            const bool long_thursday_year = new_year_weekday == THURSDAY &&
                                            month_lengths[CHESHVAN] == 30 &&
                                            month_lengths[KISLEV] == 30;
            joined = !leap && !long_thursday_year;
            pair = VAYAKEL_PEKUDE;
            break;
        }
        case TAZRIA:
            joined = !leap;
            pair = TAZRIA_METZORA;
            break;
        case ACHARE_MOT:
            joined = !leap;
            pair = ACHARE_MOT_KEDOSHIM;
            break;
        case BEHAR:
            joined = !leap;
            pair = BEHAR_BECHUKOTAI;
            break;
        case HUKKAT:
            // Shavuot on Friday puts its second day on the Sabbath.
            joined = shavuot_weekday == FRIDAY;
            pair = HUKKAT_BALAK;
            break;
        case MATTOT:
            joined = !(leap && new_year_weekday == THURSDAY);
            pair = MATTOT_MASE;
            break;
        case NIZAVIM:
            joined = next_new_year_weekday != MONDAY && next_new_year_weekday != TUESDAY;
            pair = NITZAVIM_VAYELECH;
            break;
        default:
            break;
    }
    if (!joined) return k;
    ++k;  // the counter stands on the second half of the pair
    return pair;
}

ParshaSchedule build_parsha_schedule(int16_t molad_day, int16_t molad_hour, int16_t molad_part,
                                     int16_t months_before, int16_t month_count,
                                     const MonthArray& month_lengths, int16_t shavuot_weekday,
                                     int16_t next_new_year_weekday, Observance observance) {
    // Computed afresh: the context's stored weekday moves with the shown month.
    const int16_t w =
        compute_new_year_weekday(molad_day, molad_hour, molad_part, months_before, month_count);

    ParshaSchedule schedule{};
    // Entry 0: the last Saturday of Tishre, counted back from Tishre 30.
    const int16_t e = weekday_after(w, 1);
    int16_t d = static_cast<int16_t>(30 - e);
    if (d == 23) d = 30;
    schedule[0] = ParshaEntry{0, d, Reading::weekly(0)};

    int16_t m = 0;
    int16_t k = 0;
    int16_t ahead = 0;  // Sabbaths read here that the diaspora keeps as festival days
    bool wrapped = false;
    std::size_t n = 0;
    // The last slot is kept for the end marker.
    while (n + 2 < schedule.size()) {
        d = static_cast<int16_t>(d + 7);
        const int16_t length = month_lengths[static_cast<std::size_t>(m)];
        if (d > length) {
            d = static_cast<int16_t>(d - length);
            ++m;
            if (m > month_count - 1) {
                m = 0;
                wrapped = true;
            }
        }
        if (wrapped && d > LAST_TISHRE_DAY_KEPT) break;
        ++n;
        Reading reading = festival_reading_on(m, d, month_count, observance);
        if (reading.is_none()) {
            // A Sabbath that Israel reads and the diaspora keeps as a festival day.
            if (observance == Observance::israel &&
                !festival_reading_on(m, d, month_count, Observance::diaspora).is_none())
                ++ahead;
            ++k;
            const int16_t before = k;
            int16_t r = next_regular_reading(k, w, month_count, month_lengths, shavuot_weekday,
                                             next_new_year_weekday);
            if (ahead > 0 && r >= FIRST_REALIGNING_JOIN) {
                k = before;
                r = JOINED_FIRST_HALF[static_cast<std::size_t>(r - FIRST_JOINED_READING)];
                --ahead;
            }
            reading = Reading::weekly(r);
        }
        schedule[n] = ParshaEntry{m, d, reading};
    }
    schedule[n + 1] = ParshaEntry{0, 0, Reading{}};
    return schedule;
}

}  // namespace orv
