/*
 * Finds the Hebrew birthday a given number of years after a civil birth date. The birth becomes a
 * Hebrew date, its month and day are fitted to the shape of the later year, and the outcome is
 * turned back into a civil day, with the rule that applied kept beside it. The two functions after
 * it put that rule into words and depend on nothing but its value.
 */
#include "date/mitzva.h"

namespace orv::date {
MitzvaResult mitzva_date(Day birth, bool after_sunset, int age) {
    MitzvaResult r;
    r.age = age;
    // A birth after sunset belongs to the Hebrew day that the next civil date carries. The shift
    // must come before the conversion, since it can change the month and even the year from which
    // the age is counted.
    r.birth = to_hebrew(after_sunset ? birth + std::chrono::days{1} : birth);
    const auto year = static_cast<int16_t>(r.birth.year + age);
    const bool born_leap = months_in_year(r.birth.year) == LEAP_YEAR_MONTHS;
    const YearShape later = year_shape(year);
    const bool later_leap = later.month_count == LEAP_YEAR_MONTHS;
    // The birth's month by what it is: hebrew_date places it in the later
    // year, so only the Adars that the later year lacks or has twice need a
    // rule.
    HebrewMonth month = month_of(r.birth);
    int16_t day = r.birth.day;
    if (month == HebrewMonth::adar_i && !later_leap) {
        month = HebrewMonth::adar;
        r.rule = MitzvaRule::adar_i_to_adar;
        if (day == 30) {
            month = HebrewMonth::nissan;
            day = 1;
            r.rule = MitzvaRule::adar_i_30_to_nissan_1;
        }
    } else if (month == HebrewMonth::adar && born_leap && !later_leap) {
        // Only the rule is recorded: Adar II and the Adar of a common year share the value `adar`,
        // so month and day already fit.
        r.rule = MitzvaRule::adar_ii_to_adar;
    } else if (month == HebrewMonth::adar && !born_leap && later_leap) {
        r.rule = MitzvaRule::adar_to_adar_ii;  // Adar of a leap year is its Adar II
    }
    const auto length_in_later = [&later](HebrewMonth m) {
        return later.month_lengths[static_cast<std::size_t>(month_index(m, later.month_count))];
    };
    // At most one branch runs, so 30 Cheshvan moved to 1 Kislev is not tested again as a Kislev
    // date. If the later year has the 30th, month, day and rule stay as they were.
    if (month == HebrewMonth::cheshvan && day == 30 && length_in_later(month) == 29) {
        month = HebrewMonth::kislev;
        day = 1;
        r.rule = MitzvaRule::cheshvan_30_to_kislev_1;
    } else if (month == HebrewMonth::kislev && day == 30 && length_in_later(month) == 29) {
        month = HebrewMonth::tevet;
        day = 1;
        r.rule = MitzvaRule::kislev_30_to_tevet_1;
    }
    r.target = hebrew_date(year, month, day);
    r.day = to_day(r.target, later);
    return r;
}

std::string mitzva_rule_text(MitzvaRule rule, bool hebrew) {
    if (hebrew) {
        switch (rule) {
            case MitzvaRule::same_date:
                return "אותו התאריך העברי";
            case MitzvaRule::adar_to_adar_ii:
                return "לידה באדר של שנה פשוטה; השנה המאוחרת מעוברת: אדר ב׳";
            case MitzvaRule::adar_i_to_adar:
                return "לידה באדר א׳; השנה המאוחרת פשוטה: האדר שלה";
            case MitzvaRule::adar_ii_to_adar:
                return "לידה באדר ב׳; השנה המאוחרת פשוטה: האדר שלה";
            case MitzvaRule::adar_i_30_to_nissan_1:
                return "לידה בל׳ אדר א׳; השנה המאוחרת פשוטה ובאדר שלה 29 יום: א׳ ניסן";
            case MitzvaRule::cheshvan_30_to_kislev_1:
                return "לידה בל׳ חשון; בחשון של השנה המאוחרת 29 יום: א׳ כסלו";
            case MitzvaRule::kislev_30_to_tevet_1:
                return "לידה בל׳ כסלו; בכסלו של השנה המאוחרת 29 יום: א׳ טבת";
        }
    }
    // A value outside the enum falls through the Hebrew switch to this one, and from here to the
    // empty string at the end.
    switch (rule) {
        case MitzvaRule::same_date:
            return "the same Hebrew date";
        case MitzvaRule::adar_to_adar_ii:
            return "born in Adar of a common year; the later year is a leap year: Adar II";
        case MitzvaRule::adar_i_to_adar:
            return "born in Adar I; the later year is a common year: its Adar";
        case MitzvaRule::adar_ii_to_adar:
            return "born in Adar II; the later year is a common year: its Adar";
        case MitzvaRule::adar_i_30_to_nissan_1:
            return "born on 30 Adar I; the later year is a common year, whose Adar has 29 days: "
                   "1 Nissan";
        case MitzvaRule::cheshvan_30_to_kislev_1:
            return "born on 30 Cheshvan; the later year's Cheshvan has 29 days: 1 Kislev";
        case MitzvaRule::kislev_30_to_tevet_1:
            return "born on 30 Kislev; the later year's Kislev has 29 days: 1 Tevet";
    }
    return {};
}

std::string mitzva_rule_key(MitzvaRule rule) {
    switch (rule) {
        case MitzvaRule::same_date:
            return "same-date";
        case MitzvaRule::adar_to_adar_ii:
            return "adar-to-adar-ii";
        case MitzvaRule::adar_i_to_adar:
            return "adar-i-to-adar";
        case MitzvaRule::adar_ii_to_adar:
            return "adar-ii-to-adar";
        case MitzvaRule::adar_i_30_to_nissan_1:
            return "30-adar-i-to-1-nissan";
        case MitzvaRule::cheshvan_30_to_kislev_1:
            return "30-cheshvan-to-1-kislev";
        case MitzvaRule::kislev_30_to_tevet_1:
            return "30-kislev-to-1-tevet";
    }
    return {};
}

}  // namespace orv::date
