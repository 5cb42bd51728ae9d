#include "date/mitzva.h"

namespace orv::date {
namespace {

constexpr int ADAR = 5;  // Adar, or Adar I in a 13-month year
constexpr int ADAR_II = 6;
constexpr int CHESHVAN = 1, KISLEV = 2, TEVET = 3;

}  // namespace

MitzvaResult mitzva_date(Day birth, bool after_sunset, int age) {
    MitzvaResult r;
    r.age = age;
    r.birth = to_hebrew(after_sunset ? birth + std::chrono::days{1} : birth);
    const int year = r.birth.year + age;
    const bool born_leap = months_in_year(r.birth.year) == 13;
    const YearShape later = year_shape(year);
    const bool later_leap = later.month_count == 13;
    int month = r.birth.month;
    int day = r.birth.day;
    // The month in the numbering of the later year.
    if (born_leap && !later_leap && month > ADAR_II) month -= 1;
    if (!born_leap && later_leap && month > ADAR) month += 1;
    if (!born_leap && later_leap && r.birth.month == ADAR) {
        month = ADAR_II;
        r.rule = MitzvaRule::adar_to_adar_ii;
    } else if (born_leap && !later_leap && r.birth.month == ADAR) {
        month = ADAR;
        r.rule = MitzvaRule::adar_i_to_adar;
        if (day == 30) {
            month = ADAR + 1;  // Nissan of a common year
            day = 1;
            r.rule = MitzvaRule::adar_i_30_to_nissan_1;
        }
    } else if (born_leap && !later_leap && r.birth.month == ADAR_II) {
        month = ADAR;
        r.rule = MitzvaRule::adar_ii_to_adar;
    }
    if (month == CHESHVAN && day == 30 && later.month_lengths[CHESHVAN] == 29) {
        month = KISLEV;
        day = 1;
        r.rule = MitzvaRule::cheshvan_30_to_kislev_1;
    } else if (month == KISLEV && day == 30 && later.month_lengths[KISLEV] == 29) {
        month = TEVET;
        day = 1;
        r.rule = MitzvaRule::kislev_30_to_tevet_1;
    }
    r.target = HebrewDay{year, month, day};
    r.day = to_day(r.target);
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
