// Every day a Hebrew year marks, one mark a day: each day of a festival (a
// yom tov on which work is forbidden, or an intermediate day), the eves, the
// fasts, the minor and the modern days, the days of Rosh Chodesh and the
// special Sabbaths, by identity and kind, as either observance keeps them.
// The Omer, the Daf Yomi page, the molad announced on Shabbat Mevarchim and
// the weekly reading are kinds of their own, marked by the code that counts
// them. Pure computation; the names belong to the programs that show them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "calendar/hebrew_calendar.h"
#include "calendar/hebrew_month.h"
#include "holidays/festival.h"

namespace orv {

// What kind of day a mark is: the words scripts match, in this order.
enum class MarkKind : int16_t {
    yomtov = 0,      // a festival day on which work is forbidden
    cholhamoed = 1,  // an intermediate day of Pesach or Sukkot
    erev = 2,        // the eve of a festival or fast
    fast = 3,        // a fast day (Yom Kippur is a yom tov)
    minor = 4,       // a minor festival: Chanukah's days, Purim, Tu BiShvat ...
    modern = 5,      // a day of the State of Israel's calendar
    roshchodesh = 6,
    shabbat = 7,  // a special Sabbath
    omer = 8,
    dafyomi = 9,
    molad = 10,  // Shabbat Mevarchim, with the coming month's molad
    reading = 11,
};
inline constexpr std::size_t MARK_KIND_COUNT = 12;

// A set of kinds, one bit each.
using MarkKinds = uint16_t;
constexpr MarkKinds kind_bit(MarkKind kind) {
    return static_cast<MarkKinds>(1u << static_cast<unsigned>(kind));
}
inline constexpr MarkKinds ALL_MARK_KINDS = static_cast<MarkKinds>((1u << MARK_KIND_COUNT) - 1);
// The days a calendar shows by default: festivals, eves, fasts, minor and
// modern days, Rosh Chodesh and the special Sabbaths.
inline constexpr MarkKinds DEFAULT_MARK_KINDS =
    kind_bit(MarkKind::yomtov) | kind_bit(MarkKind::cholhamoed) | kind_bit(MarkKind::erev) |
    kind_bit(MarkKind::fast) | kind_bit(MarkKind::minor) | kind_bit(MarkKind::modern) |
    kind_bit(MarkKind::roshchodesh) | kind_bit(MarkKind::shabbat);

// The days a year marks by identity. The festivals' days carry their day
// number (Pesach, day 3 of 8); Hoshana Rabba is Sukkot's seventh day.
enum class Occasion : int16_t {
    // festivals, each day its own mark
    rosh_hashana,
    yom_kippur,
    sukkot,
    shmini_atzeret,  // in Israel also Simchat Torah, on the same day
    simchat_torah,
    chanukah,
    tu_bishvat,
    purim,
    pesach,
    lag_baomer,
    shavuot,
    tisha_bav,
    // eves
    erev_rosh_hashana,
    erev_yom_kippur,
    erev_sukkot,
    erev_chanukah,  // the first candle is lit in its evening
    erev_purim,
    erev_pesach,
    erev_shavuot,
    erev_tisha_bav,
    // fasts
    tzom_gedaliah,
    asara_btevet,
    taanit_esther,
    tzom_tammuz,
    taanit_bechorot,
    // minor days
    shushan_purim,
    purim_katan,
    shushan_purim_katan,
    pesach_sheni,
    tu_bav,
    rosh_hashana_labehemot,
    leil_selichot,
    chag_habanot,
    purim_meshulash,  // Jerusalem's Purim spread over three days, its meal on 16 Adar
    birkat_hachamah,  // the blessing of the sun, once in 28 years
    // special Sabbaths
    shabbat_shuva,
    shabbat_shira,
    shabbat_shekalim,
    shabbat_zachor,
    shabbat_parah,
    shabbat_hachodesh,
    shabbat_hagadol,
    shabbat_chazon,
    shabbat_nachamu,
    // the State of Israel's days
    yom_hashoah,
    yom_hazikaron,
    yom_haatzmaut,
    yom_yerushalayim,
    sigd,
    yom_haaliyah,
    // the Sabbath that blesses the coming month, announcing its molad
    shabbat_mevarchim,
    // the new month
    rosh_chodesh,
};
inline constexpr std::size_t OCCASION_COUNT = static_cast<std::size_t>(Occasion::rosh_chodesh) + 1;

// One marked day of a Hebrew year.
struct DayMark {
    int16_t day = 0;  // days after the year's 1 Tishre (0..384)
    Occasion occasion = Occasion::rosh_hashana;
    MarkKind kind = MarkKind::yomtov;
    int16_t day_number = 1;                   // which day of the occasion, 1..days
    int16_t days = 1;                         // how many days the occasion lasts, 1..8
    HebrewMonth month = HebrewMonth::tishre;  // rosh_chodesh, shabbat_mevarchim: the new month
    int16_t shift = 0;  // days from its date to the day it is kept, by a rule of the weekday
};

// The kind an occasion's day has under `observance`: a festival's first
// and last days are yom tov, its others intermediate days.
MarkKind mark_kind(Occasion occasion, int16_t day_number, int16_t days, Observance observance);

// The marks of Hebrew year `shape` as `observance` keeps them, in the order
// of their days (a day's marks in the order of Occasion). The modern days
// from the year each was first kept.
std::vector<DayMark> year_marks(const YearShape& shape, Observance observance);

}  // namespace orv
