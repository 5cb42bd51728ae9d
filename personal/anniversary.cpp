#include "personal/anniversary.h"

#include <algorithm>

namespace orv::personal {
namespace {

bool is_leap(int16_t year) {
    return months_in_year(year) == LEAP_YEAR_MONTHS;
}

int16_t length_of(HebrewMonth month, const YearShape& shape) {
    return shape.month_lengths[static_cast<std::size_t>(month_index(month, shape.month_count))];
}

}  // namespace

HebrewDate event_date(std::chrono::sys_days day, bool after_sunset) {
    return to_hebrew(after_sunset ? day + std::chrono::days{1} : day);
}

Anniversary anniversary_in(AnniversaryKind kind, const HebrewDate& event, int16_t year) {
    Anniversary a;
    const bool yahrzeit = kind == AnniversaryKind::yahrzeit;
    const bool event_leap = is_leap(event.year);
    const YearShape later = year_shape(year);
    const bool later_leap = later.month_count == LEAP_YEAR_MONTHS;
    // The event's month by what it is: hebrew_date places it in the later
    // year, so only the Adars that the later year lacks or has twice need a
    // rule.
    HebrewMonth month = month_of(event);
    int16_t day = event.day;
    if (month == HebrewMonth::adar_i && !later_leap) {
        month = HebrewMonth::adar;
        a.rule = AnniversaryRule::adar_i_to_adar;
        if (day == 30) {
            // 30 Adar I is the first day of the new moon of Adar II. A
            // birthday goes on to the day after Adar's 29th; a yahrzeit stays
            // with the first day of the new moon of the common year's Adar.
            month = yahrzeit ? HebrewMonth::shvat : HebrewMonth::nissan;
            day = yahrzeit ? 30 : 1;
            a.rule = yahrzeit ? AnniversaryRule::adar_i_30_to_shvat_30
                              : AnniversaryRule::adar_i_30_to_nissan_1;
        }
    } else if (month == HebrewMonth::adar && event_leap && !later_leap) {
        a.rule = AnniversaryRule::adar_ii_to_adar;
    } else if (month == HebrewMonth::adar && !event_leap && later_leap) {
        // A birthday keeps the Adar of Purim, Adar II; a yahrzeit the first
        // Adar, the one that follows the twelve months.
        if (yahrzeit) month = HebrewMonth::adar_i;
        a.rule = yahrzeit ? AnniversaryRule::adar_to_adar_i : AnniversaryRule::adar_to_adar_ii;
    }
    // The 30th of Cheshvan and of Kislev, in a year whose month has 29 days.
    // A birthday goes on to the 1st of the next month. A yahrzeit follows
    // the first anniversary: when that year's month had 29 days, the
    // anniversary was kept on the 29th and stays there in every year that
    // lacks the 30th; when it had its 30th, the 1st of the next month is the
    // day that is still the new moon.
    if ((month == HebrewMonth::cheshvan || month == HebrewMonth::kislev) && day == 30 &&
        length_of(month, later) == 29) {
        const bool cheshvan = month == HebrewMonth::cheshvan;
        const bool to_29 =
            yahrzeit && length_of(month, year_shape(static_cast<int16_t>(event.year + 1))) == 29;
        if (to_29) {
            day = 29;
            a.rule = cheshvan ? AnniversaryRule::cheshvan_30_to_cheshvan_29
                              : AnniversaryRule::kislev_30_to_kislev_29;
        } else {
            month = cheshvan ? HebrewMonth::kislev : HebrewMonth::tevet;
            day = 1;
            a.rule = cheshvan ? AnniversaryRule::cheshvan_30_to_kislev_1
                              : AnniversaryRule::kislev_30_to_tevet_1;
        }
    }
    a.date = hebrew_date(year, month, day);
    a.day = to_day(a.date, later);
    return a;
}

std::vector<Anniversary> anniversaries_between(AnniversaryKind kind, const HebrewDate& event,
                                               std::chrono::sys_days first,
                                               std::chrono::sys_days last) {
    std::vector<Anniversary> out;
    if (last < first) return out;
    // Every day of Hebrew year y lies within it, so the years that can hold
    // one are those of the range's first and last days and the ones between.
    const int from = std::max<int>(to_hebrew(first).year, event.year + 1);
    const int to = std::min<int>(to_hebrew(last).year, LAST_CALENDAR_YEAR - 1);
    for (int y = from; y <= to; ++y) {
        const Anniversary a = anniversary_in(kind, event, static_cast<int16_t>(y));
        if (a.day >= first && a.day <= last) out.push_back(a);
    }
    return out;
}

std::optional<Anniversary> next_anniversary(AnniversaryKind kind, const HebrewDate& event,
                                            std::chrono::sys_days from) {
    for (int y = std::max<int>(to_hebrew(from).year, event.year + 1); y <= LAST_CALENDAR_YEAR - 1;
         ++y) {
        const Anniversary a = anniversary_in(kind, event, static_cast<int16_t>(y));
        if (a.day >= from) return a;
    }
    return std::nullopt;
}

std::string anniversary_rule_text(AnniversaryKind kind, AnniversaryRule rule, bool hebrew) {
    using R = AnniversaryRule;
    if (kind == AnniversaryKind::yahrzeit) {
        if (hebrew) {
            switch (rule) {
                case R::same_date:
                    return "אותו התאריך העברי";
                case R::adar_to_adar_ii:
                case R::adar_to_adar_i:
                    return "פטירה באדר של שנה פשוטה; השנה מעוברת: אדר א׳";
                case R::adar_i_to_adar:
                    return "פטירה באדר א׳; השנה פשוטה: האדר שלה";
                case R::adar_ii_to_adar:
                    return "פטירה באדר ב׳; השנה פשוטה: האדר שלה";
                case R::adar_i_30_to_nissan_1:
                case R::adar_i_30_to_shvat_30:
                    return "פטירה בל׳ אדר א׳; השנה פשוטה: ל׳ שבט, היום הראשון של ראש חודש אדר";
                case R::cheshvan_30_to_kislev_1:
                    return "פטירה בל׳ חשון; בחשון של השנה 29 יום, ובשנה הראשונה אחרי הפטירה "
                           "היו בו 30: א׳ כסלו";
                case R::kislev_30_to_tevet_1:
                    return "פטירה בל׳ כסלו; בכסלו של השנה 29 יום, ובשנה הראשונה אחרי הפטירה "
                           "היו בו 30: א׳ טבת";
                case R::cheshvan_30_to_cheshvan_29:
                    return "פטירה בל׳ חשון; בשנה הראשונה אחרי הפטירה ובשנה הזאת בחשון 29 יום: "
                           "כ״ט חשון";
                case R::kislev_30_to_kislev_29:
                    return "פטירה בל׳ כסלו; בשנה הראשונה אחרי הפטירה ובשנה הזאת בכסלו 29 יום: "
                           "כ״ט כסלו";
            }
            return {};
        }
        switch (rule) {
            case R::same_date:
                return "the same Hebrew date";
            case R::adar_to_adar_ii:
            case R::adar_to_adar_i:
                return "died in Adar of a common year; this year is a leap year: Adar I";
            case R::adar_i_to_adar:
                return "died in Adar I; this year is a common year: its Adar";
            case R::adar_ii_to_adar:
                return "died in Adar II; this year is a common year: its Adar";
            case R::adar_i_30_to_nissan_1:
            case R::adar_i_30_to_shvat_30:
                return "died on 30 Adar I; this year is a common year: 30 Shvat, the first day of "
                       "the new moon of Adar";
            case R::cheshvan_30_to_kislev_1:
                return "died on 30 Cheshvan; this year's Cheshvan has 29 days, the first "
                       "anniversary's had 30: 1 Kislev";
            case R::kislev_30_to_tevet_1:
                return "died on 30 Kislev; this year's Kislev has 29 days, the first "
                       "anniversary's had 30: 1 Tevet";
            case R::cheshvan_30_to_cheshvan_29:
                return "died on 30 Cheshvan; the first anniversary's Cheshvan had 29 days, and "
                       "so has this year's: 29 Cheshvan";
            case R::kislev_30_to_kislev_29:
                return "died on 30 Kislev; the first anniversary's Kislev had 29 days, and so "
                       "has this year's: 29 Kislev";
        }
        return {};
    }
    if (hebrew) {
        switch (rule) {
            case R::same_date:
                return "אותו התאריך העברי";
            case R::adar_to_adar_ii:
            case R::adar_to_adar_i:
                return "לידה באדר של שנה פשוטה; השנה המאוחרת מעוברת: אדר ב׳";
            case R::adar_i_to_adar:
                return "לידה באדר א׳; השנה המאוחרת פשוטה: האדר שלה";
            case R::adar_ii_to_adar:
                return "לידה באדר ב׳; השנה המאוחרת פשוטה: האדר שלה";
            case R::adar_i_30_to_nissan_1:
            case R::adar_i_30_to_shvat_30:
                return "לידה בל׳ אדר א׳; השנה המאוחרת פשוטה ובאדר שלה 29 יום: א׳ ניסן";
            case R::cheshvan_30_to_kislev_1:
            case R::cheshvan_30_to_cheshvan_29:
                return "לידה בל׳ חשון; בחשון של השנה המאוחרת 29 יום: א׳ כסלו";
            case R::kislev_30_to_tevet_1:
            case R::kislev_30_to_kislev_29:
                return "לידה בל׳ כסלו; בכסלו של השנה המאוחרת 29 יום: א׳ טבת";
        }
        return {};
    }
    switch (rule) {
        case R::same_date:
            return "the same Hebrew date";
        case R::adar_to_adar_ii:
        case R::adar_to_adar_i:
            return "born in Adar of a common year; the later year is a leap year: Adar II";
        case R::adar_i_to_adar:
            return "born in Adar I; the later year is a common year: its Adar";
        case R::adar_ii_to_adar:
            return "born in Adar II; the later year is a common year: its Adar";
        case R::adar_i_30_to_nissan_1:
        case R::adar_i_30_to_shvat_30:
            return "born on 30 Adar I; the later year is a common year, whose Adar has 29 days: "
                   "1 Nissan";
        case R::cheshvan_30_to_kislev_1:
        case R::cheshvan_30_to_cheshvan_29:
            return "born on 30 Cheshvan; the later year's Cheshvan has 29 days: 1 Kislev";
        case R::kislev_30_to_tevet_1:
        case R::kislev_30_to_kislev_29:
            return "born on 30 Kislev; the later year's Kislev has 29 days: 1 Tevet";
    }
    return {};
}

std::string anniversary_rule_key(AnniversaryRule rule) {
    switch (rule) {
        case AnniversaryRule::same_date:
            return "same-date";
        case AnniversaryRule::adar_to_adar_ii:
            return "adar-to-adar-ii";
        case AnniversaryRule::adar_to_adar_i:
            return "adar-to-adar-i";
        case AnniversaryRule::adar_i_to_adar:
            return "adar-i-to-adar";
        case AnniversaryRule::adar_ii_to_adar:
            return "adar-ii-to-adar";
        case AnniversaryRule::adar_i_30_to_nissan_1:
            return "30-adar-i-to-1-nissan";
        case AnniversaryRule::adar_i_30_to_shvat_30:
            return "30-adar-i-to-30-shvat";
        case AnniversaryRule::cheshvan_30_to_kislev_1:
            return "30-cheshvan-to-1-kislev";
        case AnniversaryRule::kislev_30_to_tevet_1:
            return "30-kislev-to-1-tevet";
        case AnniversaryRule::cheshvan_30_to_cheshvan_29:
            return "30-cheshvan-to-29-cheshvan";
        case AnniversaryRule::kislev_30_to_kislev_29:
            return "30-kislev-to-29-kislev";
    }
    return {};
}

}  // namespace orv::personal
