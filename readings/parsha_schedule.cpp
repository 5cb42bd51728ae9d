#include "readings/parsha_schedule.h"

#include <cstddef>

namespace orv {

namespace {

constexpr std::array<HebrewText, READING_COUNT> PARSHA_TEXTS_HE = {
    hebrew("בראשית"),
    hebrew("נח"),
    hebrew("לך לך"),
    hebrew("וירא"),
    hebrew("חיי שרה"),
    hebrew("תולדות"),
    hebrew("ויצא"),
    hebrew("וישלח"),
    hebrew("וישב"),
    hebrew("מקץ"),
    hebrew("ויגש"),
    hebrew("ויחי"),
    hebrew("שמות"),
    hebrew("וארא"),
    hebrew("בא"),
    hebrew("בשלח"),
    hebrew("יתרו"),
    hebrew("משפטים"),
    hebrew("תרומה"),
    hebrew("תצוה"),
    hebrew("כי תשא"),
    hebrew("ויקהל"),
    hebrew("פקודי"),
    hebrew("ויקרא"),
    hebrew("צו"),
    hebrew("שמיני"),
    hebrew("תזריע"),
    hebrew("מצורע"),
    hebrew("אחרי מות"),
    hebrew("קדושים"),
    hebrew("אמור"),
    hebrew("בהר"),
    hebrew("בחקתי"),
    hebrew("במדבר"),
    hebrew("נשא"),
    hebrew("בהעלתך"),
    hebrew("שלח לך"),
    hebrew("קרח"),
    hebrew("חקת"),
    hebrew("בלק"),
    hebrew("פינחס"),
    hebrew("מטות"),
    hebrew("מסעי"),
    hebrew("דברים"),
    hebrew("ואתחנן"),
    hebrew("עקב"),
    hebrew("ראה"),
    hebrew("שפטים"),
    hebrew("כי תצא"),
    hebrew("כי תבוא"),
    hebrew("נצבים"),
    hebrew("וילך"),
    hebrew("האזינו"),
    // The joined readings.
    hebrew("ויקהל-פקודי"),
    hebrew("תזריע-מצורע"),
    hebrew("אחרי מות-קדושים"),
    hebrew("בהר-בחקתי"),
    hebrew("חקת-בלק"),
    hebrew("מטות-מסעי"),
    hebrew("נצבים-וילך"),
};

constexpr std::array<HebrewText, 6> FESTIVAL_SABBATH_TEXTS_HE = {
    hebrew("פסח"),       hebrew("שבועות"), hebrew("ראש השנה"),
    hebrew("יום כיפור"), hebrew("סוכות"),  hebrew("שמיני עצרת"),
};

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

// Festival-Sabbath indexes.
constexpr int16_t PESACH = 0;
constexpr int16_t SHAVUOT = 1;
constexpr int16_t ROSH_HASHANA = 2;
constexpr int16_t YOM_KIPUR = 3;
constexpr int16_t SUCCOT = 4;
constexpr int16_t SHEMINI_ATZ = 5;

// The last day of Tishre of the next year that still belongs to this year's
// schedule: Shemini Atzeret is on the 22nd, and the cycle restarts after the
// 23rd.
constexpr int16_t LAST_TISHRE_DAY_KEPT = 23;

// The festival whose reading takes the place of the Sabbath at month index m,
// day d of a year of month_count months (two-day observance), or -1 when the
// Sabbath has a weekly reading.
int16_t festival_of_sabbath(int16_t m, int16_t d, int16_t month_count) {
    if (m == leap_shifted_month(NISSAN, month_count) && d >= 15 && d <= 22) return PESACH;
    if (m == leap_shifted_month(SIVAN, month_count) && (d == 6 || d == 7)) return SHAVUOT;
    if (m == TISHRE && d == 10) return YOM_KIPUR;
    if (m == TISHRE && (d == 1 || d == 2)) return ROSH_HASHANA;
    if (m == TISHRE && d >= 15 && d <= 21) return SUCCOT;
    if (m == TISHRE && d == 22) return SHEMINI_ATZ;
    return -1;
}

}  // namespace

const std::array<const char*, READING_COUNT> PARSHA_NAMES = {
    "Bereshit",
    "Noah",
    "Lech L'cha",
    "Vayera",
    "Haye Sarah",
    "Tol'doth",
    "Vayetze",
    "Vayishlach",
    "Vayeshev",
    "Miketz",
    "Vayigash",
    "Vaychi",
    "Shemot",
    "Vaera",
    "Bo",
    "Beshalach",
    "Yitro",
    "Mishpatim",
    "Terumah",
    "Tetzaveh",
    "Ki Tisa",
    "Vayakel",
    "Pekude",
    "Vayikra",
    "Tzav",
    "Shemini",
    "Tazria",
    "Metzora",
    "Achare Mot",
    "Kedoshim",
    "Emor",
    "Behar",
    "Bechukotai",
    "Bemidbar",
    "Naso",
    "Behalot'cha",
    "Shelach L'cha",
    "Korach",
    "Hukkat",
    "Balak",
    "Pinchas",
    "Mattot",
    "Mase",
    "Devarim",
    "Vaetchanan",
    "Ekev",
    "Reeh",
    "Shof'tim",
    "Ki Tetze",
    "Ki Tavo",
    "Nizavim",
    "Vayelech",
    "Haazinu",
    // The joined readings.
    "Vayakel-Pekude",
    "Tazria-Metzora",
    "Achare Mot-Kedoshim",
    "Behar-Bechukotai",
    "Hukkat-Balak",
    "Mattot-Mase",
    "Nitzavim-Vayelech",
};

const std::array<const char*, READING_COUNT> PARSHA_NAMES_HE = c_strings(PARSHA_TEXTS_HE);

const std::array<const char*, 6> FESTIVAL_SABBATH_NAMES = {
    "Pesach", "Shavuot", "Rosh Hashana", "Yom Kipur", "Succot", "Shemini Atz",
};

const std::array<const char*, 6> FESTIVAL_SABBATH_NAMES_HE = c_strings(FESTIVAL_SABBATH_TEXTS_HE);

const char* parsha_name(Language language, int16_t reading) {
    const auto i = static_cast<std::size_t>(reading);
    return language == Language::english ? PARSHA_NAMES[i] : PARSHA_NAMES_HE[i];
}

const char* festival_sabbath_name(Language language, int16_t festival) {
    const auto i = static_cast<std::size_t>(festival);
    return language == Language::english ? FESTIVAL_SABBATH_NAMES[i] : FESTIVAL_SABBATH_NAMES_HE[i];
}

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
                                     int16_t next_new_year_weekday, Language language) {
    // Computed afresh: the context's stored weekday moves with the shown month.
    const int16_t w =
        compute_new_year_weekday(molad_day, molad_hour, molad_part, months_before, month_count);

    ParshaSchedule schedule{};
    // Entry 0: the last Saturday of Tishre, counted back from Tishre 30.
    const int16_t e = weekday_after(w, 1);
    int16_t d = static_cast<int16_t>(30 - e);
    if (d == 23) d = 30;
    schedule[0] = ParshaEntry{0, d, parsha_name(language, 0)};

    int16_t m = 0;
    int16_t k = 0;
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
        const int16_t festival = festival_of_sabbath(m, d, month_count);
        const char* name = nullptr;
        if (festival >= 0) {
            name = festival_sabbath_name(language, festival);
        } else {
            ++k;
            name =
                parsha_name(language, next_regular_reading(k, w, month_count, month_lengths,
                                                           shavuot_weekday, next_new_year_weekday));
        }
        schedule[n] = ParshaEntry{m, d, name};
    }
    schedule[n + 1] = ParshaEntry{0, 0, nullptr};
    return schedule;
}

}  // namespace orv
