// Bar and bat mitzva: the Hebrew birthday of the 13th (12th) year from a
// civil birth date, following the common rules for months that the later
// year lacks or has twice.
#pragma once

#include <string>

#include "date/calendar_day.h"

namespace orv::date {

enum class MitzvaRule {
    same_date,                // the birth's month and day exist in the later year
    adar_to_adar_ii,          // Adar of a common year, later year leap: Adar II
    adar_i_to_adar,           // Adar I, later year common: its one Adar
    adar_ii_to_adar,          // Adar II, later year common: its one Adar
    adar_i_30_to_nissan_1,    // 30 Adar I, later year common (Adar has 29 days): 1 Nissan
    cheshvan_30_to_kislev_1,  // 30 Cheshvan, later year's Cheshvan has 29 days: 1 Kislev
    kislev_30_to_tevet_1,     // 30 Kislev, later year's Kislev has 29 days: 1 Tevet
};

struct MitzvaResult {
    HebrewDate birth;   // the Hebrew date of the birth (the next one after sunset)
    HebrewDate target;  // the Hebrew birthday that makes the age
    Day day{};          // its civil date (the day; it begins at the sunset before)
    int age = 13;
    MitzvaRule rule = MitzvaRule::same_date;
};

// For a birth on `birth` (after sunset: the Hebrew day had already begun),
// the Hebrew birthday at `age` years (13 bar mitzva, 12 bat mitzva).
MitzvaResult mitzva_date(Day birth, bool after_sunset, int age);

// The rule in a sentence, for people, in English or Hebrew.
std::string mitzva_rule_text(MitzvaRule rule, bool hebrew = false);
// The rule as a short key, for scripts.
std::string mitzva_rule_key(MitzvaRule rule);

}  // namespace orv::date
