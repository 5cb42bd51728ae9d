#include "personal/anniversary.h"

#include <algorithm>
#include <array>
#include <string_view>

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

namespace {

// The words of each rule, in the order of AnniversaryRule: its key for
// scripts, and its sentence for a yahrzeit and for a birthday, in English
// and in Hebrew. A rule of the other kind (a birthday's Adar II, a
// yahrzeit's 30 Shvat) says what that kind's rule says of the same date.
struct RuleWords {
    AnniversaryRule rule;
    std::string_view key;
    std::string_view yahrzeit_en;
    std::string_view yahrzeit_he;
    std::string_view birthday_en;
    std::string_view birthday_he;
};

constexpr std::string_view YAHRZEIT_ADAR_EN =
    "died in Adar of a common year; this year is a leap year: Adar I";
constexpr std::string_view YAHRZEIT_ADAR_HE = "פטירה באדר של שנה פשוטה; השנה מעוברת: אדר א׳";
constexpr std::string_view BIRTHDAY_ADAR_EN =
    "born in Adar of a common year; the later year is a leap year: Adar II";
constexpr std::string_view BIRTHDAY_ADAR_HE = "לידה באדר של שנה פשוטה; השנה המאוחרת מעוברת: אדר ב׳";
constexpr std::string_view YAHRZEIT_ADAR_I_30_EN =
    "died on 30 Adar I; this year is a common year: 30 Shvat, the first day of the new moon of "
    "Adar";
constexpr std::string_view YAHRZEIT_ADAR_I_30_HE =
    "פטירה בל׳ אדר א׳; השנה פשוטה: ל׳ שבט, היום הראשון של ראש חודש אדר";
constexpr std::string_view BIRTHDAY_ADAR_I_30_EN =
    "born on 30 Adar I; the later year is a common year, whose Adar has 29 days: 1 Nissan";
constexpr std::string_view BIRTHDAY_ADAR_I_30_HE =
    "לידה בל׳ אדר א׳; השנה המאוחרת פשוטה ובאדר שלה 29 יום: א׳ ניסן";
constexpr std::string_view BIRTHDAY_CHESHVAN_30_EN =
    "born on 30 Cheshvan; the later year's Cheshvan has 29 days: 1 Kislev";
constexpr std::string_view BIRTHDAY_CHESHVAN_30_HE =
    "לידה בל׳ חשון; בחשון של השנה המאוחרת 29 יום: א׳ כסלו";
constexpr std::string_view BIRTHDAY_KISLEV_30_EN =
    "born on 30 Kislev; the later year's Kislev has 29 days: 1 Tevet";
constexpr std::string_view BIRTHDAY_KISLEV_30_HE =
    "לידה בל׳ כסלו; בכסלו של השנה המאוחרת 29 יום: א׳ טבת";

using enum AnniversaryRule;

constexpr std::array RULE_WORDS = {
    RuleWords{same_date, "same-date", "the same Hebrew date", "אותו התאריך העברי",
              "the same Hebrew date", "אותו התאריך העברי"},
    RuleWords{adar_to_adar_ii, "adar-to-adar-ii", YAHRZEIT_ADAR_EN, YAHRZEIT_ADAR_HE,
              BIRTHDAY_ADAR_EN, BIRTHDAY_ADAR_HE},
    RuleWords{adar_to_adar_i, "adar-to-adar-i", YAHRZEIT_ADAR_EN, YAHRZEIT_ADAR_HE,
              BIRTHDAY_ADAR_EN, BIRTHDAY_ADAR_HE},
    RuleWords{adar_i_to_adar, "adar-i-to-adar",
              "died in Adar I; this year is a common year: its Adar",
              "פטירה באדר א׳; השנה פשוטה: האדר שלה",
              "born in Adar I; the later year is a common year: its Adar",
              "לידה באדר א׳; השנה המאוחרת פשוטה: האדר שלה"},
    RuleWords{adar_ii_to_adar, "adar-ii-to-adar",
              "died in Adar II; this year is a common year: its Adar",
              "פטירה באדר ב׳; השנה פשוטה: האדר שלה",
              "born in Adar II; the later year is a common year: its Adar",
              "לידה באדר ב׳; השנה המאוחרת פשוטה: האדר שלה"},
    RuleWords{adar_i_30_to_nissan_1, "30-adar-i-to-1-nissan", YAHRZEIT_ADAR_I_30_EN,
              YAHRZEIT_ADAR_I_30_HE, BIRTHDAY_ADAR_I_30_EN, BIRTHDAY_ADAR_I_30_HE},
    RuleWords{adar_i_30_to_shvat_30, "30-adar-i-to-30-shvat", YAHRZEIT_ADAR_I_30_EN,
              YAHRZEIT_ADAR_I_30_HE, BIRTHDAY_ADAR_I_30_EN, BIRTHDAY_ADAR_I_30_HE},
    RuleWords{cheshvan_30_to_kislev_1, "30-cheshvan-to-1-kislev",
              "died on 30 Cheshvan; this year's Cheshvan has 29 days, the first anniversary's had "
              "30: 1 Kislev",
              "פטירה בל׳ חשון; בחשון של השנה 29 יום, ובשנה הראשונה אחרי הפטירה היו בו 30: א׳ כסלו",
              BIRTHDAY_CHESHVAN_30_EN, BIRTHDAY_CHESHVAN_30_HE},
    RuleWords{kislev_30_to_tevet_1, "30-kislev-to-1-tevet",
              "died on 30 Kislev; this year's Kislev has 29 days, the first anniversary's had 30: "
              "1 Tevet",
              "פטירה בל׳ כסלו; בכסלו של השנה 29 יום, ובשנה הראשונה אחרי הפטירה היו בו 30: א׳ טבת",
              BIRTHDAY_KISLEV_30_EN, BIRTHDAY_KISLEV_30_HE},
    RuleWords{cheshvan_30_to_cheshvan_29, "30-cheshvan-to-29-cheshvan",
              "died on 30 Cheshvan; the first anniversary's Cheshvan had 29 days, and so has this "
              "year's: 29 Cheshvan",
              "פטירה בל׳ חשון; בשנה הראשונה אחרי הפטירה ובשנה הזאת בחשון 29 יום: כ״ט חשון",
              BIRTHDAY_CHESHVAN_30_EN, BIRTHDAY_CHESHVAN_30_HE},
    RuleWords{kislev_30_to_kislev_29, "30-kislev-to-29-kislev",
              "died on 30 Kislev; the first anniversary's Kislev had 29 days, and so has this "
              "year's: 29 Kislev",
              "פטירה בל׳ כסלו; בשנה הראשונה אחרי הפטירה ובשנה הזאת בכסלו 29 יום: כ״ט כסלו",
              BIRTHDAY_KISLEV_30_EN, BIRTHDAY_KISLEV_30_HE},
};

constexpr bool in_rule_order() {
    for (std::size_t i = 0; i < RULE_WORDS.size(); ++i)
        if (static_cast<std::size_t>(RULE_WORDS[i].rule) != i) return false;
    return true;
}
static_assert(in_rule_order(), "RULE_WORDS is in the order of AnniversaryRule");

const RuleWords& words_of(AnniversaryRule rule) {
    return RULE_WORDS[static_cast<std::size_t>(rule)];
}

}  // namespace

std::string anniversary_rule_text(AnniversaryKind kind, AnniversaryRule rule, bool hebrew) {
    const RuleWords& w = words_of(rule);
    if (kind == AnniversaryKind::yahrzeit)
        return std::string(hebrew ? w.yahrzeit_he : w.yahrzeit_en);
    return std::string(hebrew ? w.birthday_he : w.birthday_en);
}

std::string anniversary_rule_key(AnniversaryRule rule) {
    return std::string(words_of(rule).key);
}

}  // namespace orv::personal
