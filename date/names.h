// orv-date's names of what it lists: festivals, fasts, new moons, weekly and
// joined readings. One name each, used by every output and format; a
// festival Sabbath bears its festival's name. English names follow one
// convention (see orv-date(1)); Hebrew names are UTF-8 in reading order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/hebrew_month.h"
#include "holidays/day_marks.h"
#include "holidays/festival.h"
#include "readings/reading_schedule.h"

namespace orv::date {

std::string_view festival_name(Festival festival, bool hebrew);
// A marked day's word for scripts ("pesach", "erev_pesach", "rosh_chodesh")
// and its name; a kind's word ("yomtov") and the kind a word names.
std::string_view occasion_key(Occasion occasion);
std::string_view occasion_name(Occasion occasion, bool hebrew);
std::string_view kind_word(MarkKind kind);
std::optional<MarkKind> kind_of_word(std::string_view word);
// A weekly or joined reading, or a festival Sabbath (by its festival); empty
// for none.
std::string_view reading_name(Reading reading, bool hebrew);
// What a yahrzeit or a Hebrew birthday is called: "Yahrzeit", "יארצייט";
// "Hebrew birthday", "יום הולדת עברי".
std::string_view anniversary_name(bool yahrzeit, bool hebrew);

// The name of a date of the dates file in a list: "Yahrzeit: TEXT, 3
// years", "Hebrew birthday: TEXT, 25 years", "Anniversary: TEXT, 1 year",
// and an event's TEXT alone (in Hebrew "יארצייט: TEXT, 3 שנים" ...).
std::string personal_entry_name(std::string_view kind, std::string_view text, int years,
                                bool hebrew);

}  // namespace orv::date

// ---------------------------------------------------------------------------
// The Daf Yomi and the Omer count.

#include "learning/daf_yomi.h"

namespace orv::date {

std::string_view tractate_name(Tractate tractate, bool hebrew);
// The tractate and the leaf: "Temurah 12", "תמורה י״ב".
std::string daf_yomi_name(const DafYomi& daf, bool hebrew);
// What a page is named by beside other things: "Daf Yomi: " ("דף יומי: ").
std::string_view daf_yomi_label(bool hebrew);
// The count said on Omer day 1..49, in full: "Today is 33 days, which are 4
// weeks and 5 days of the Omer", "היום שלושה ושלושים יום שהם ארבעה שבועות
// וחמישה ימים לעומר". Empty for a day outside the count.
std::string omer_words(int day, bool hebrew);

}  // namespace orv::date

// ---------------------------------------------------------------------------
// The times of a day at a place.

namespace orv::date {

// What a timed entry is: the day's times in the order of the day (the
// midnight that opens it first), then the candle days' moments.
enum class ClockKind : int16_t {
    midnight,
    dawn,
    misheyakir,
    sunrise,
    shema_mga,
    shema_gra,
    tefilla_mga,
    tefilla_gra,
    midday,
    mincha_gedola,
    mincha_ketana,
    plag_hamincha,
    sunset,
    nightfall,
    candles,
    havdalah,
    fast_begins,
    fast_ends,
    chanukah,
};
inline constexpr std::size_t CLOCK_KIND_COUNT = static_cast<std::size_t>(ClockKind::chanukah) + 1;

// Its word for scripts ("sunrise", "candles") and its name.
std::string_view clock_key(ClockKind kind);
std::string_view clock_name(ClockKind kind, bool hebrew);

}  // namespace orv::date
