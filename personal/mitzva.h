// Bar and bat mitzva: the Hebrew birthday of the 13th (12th) year from a
// civil birth date, by the birthday rules for months that the later year
// lacks or has twice (anniversary.h).
#pragma once

#include <string>

#include "date/calendar_day.h"
#include "personal/anniversary.h"

namespace orv::personal {

using date::Day;

// The rules a birthday may follow: those of any Hebrew birthday.
using MitzvaRule = AnniversaryRule;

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

}  // namespace orv::personal
