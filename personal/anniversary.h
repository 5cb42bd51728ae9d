// The Hebrew anniversary of a day: a yahrzeit (the anniversary of a death)
// or a birthday (also a wedding or any other anniversary), in a later Hebrew
// year. Most dates exist every year and fall on the same Hebrew date; the
// rest (a day of Adar when the later year has two Adars or one, the 30th of
// Cheshvan, Kislev or Adar I when the later year's month has 29 days) follow
// a rule, and the rules of a yahrzeit are not those of a birthday.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calendar/hebrew_calendar.h"

namespace orv::personal {

enum class AnniversaryKind { yahrzeit, birthday };

// The rule that places an anniversary in its year.
enum class AnniversaryRule {
    same_date,                   // the month and day exist in the later year
    adar_to_adar_ii,             // birthday: Adar of a common year, later year leap: Adar II
    adar_to_adar_i,              // yahrzeit: Adar of a common year, later year leap: Adar I
    adar_i_to_adar,              // Adar I, later year common: its one Adar
    adar_ii_to_adar,             // Adar II, later year common: its one Adar
    adar_i_30_to_nissan_1,       // birthday: 30 Adar I, later year common: 1 Nissan
    adar_i_30_to_shvat_30,       // yahrzeit: 30 Adar I, later year common: 30 Shvat
    cheshvan_30_to_kislev_1,     // 30 Cheshvan, later Cheshvan of 29 days: 1 Kislev
    kislev_30_to_tevet_1,        // 30 Kislev, later Kislev of 29 days: 1 Tevet
    cheshvan_30_to_cheshvan_29,  // yahrzeit: 30 Cheshvan, the first anniversary had no 30th
    kislev_30_to_kislev_29,      // yahrzeit: 30 Kislev, the first anniversary had no 30th
};

struct Anniversary {
    HebrewDate date;              // the Hebrew date of the anniversary
    std::chrono::sys_days day{};  // its civil date (it begins at the sunset before)
    AnniversaryRule rule = AnniversaryRule::same_date;
};

// The Hebrew date of an event on civil `day`; after sunset the next Hebrew
// day had already begun.
HebrewDate event_date(std::chrono::sys_days day, bool after_sunset);

// The anniversary of `event` in Hebrew `year`. Preconditions: `event` is a
// valid date, `year` is later than its year, and the year after it is within
// the calendar's years (a yahrzeit looks at the first anniversary's year).
Anniversary anniversary_in(AnniversaryKind kind, const HebrewDate& event, int16_t year);

// The anniversaries of `event` whose civil dates fall in first..last, in
// order: a civil year may hold two of them or none, since the Hebrew year is
// shorter or longer than the civil one. None before the first anniversary,
// nor in a year past the calendar's last but one.
std::vector<Anniversary> anniversaries_between(AnniversaryKind kind, const HebrewDate& event,
                                               std::chrono::sys_days first,
                                               std::chrono::sys_days last);

// The first anniversary of `event` on `from` or after it; none past the
// calendar's years.
std::optional<Anniversary> next_anniversary(AnniversaryKind kind, const HebrewDate& event,
                                            std::chrono::sys_days from);

// The rule in a sentence for people, in English or Hebrew: "born on ..." for
// a birthday, "died on ..." for a yahrzeit.
std::string anniversary_rule_text(AnniversaryKind kind, AnniversaryRule rule, bool hebrew = false);
// The rule as a short key, for scripts.
std::string anniversary_rule_key(AnniversaryRule rule);

}  // namespace orv::personal
