/*
 * Turns the calendar's enum values and counts into English or Hebrew wording, and into fixed keys
 * for scripts. Fixed names come from constant tables indexed directly by the enum value, so the
 * order of a table is part of its meaning and has to follow its enum. Those lookups return views
 * of string literals, which stay valid for the whole run. Phrases that hold a number, such as the
 * Omer count, a page of the Daf Yomi or a personal anniversary, are assembled into new strings
 * from the same tables.
 */
#include "date/names.h"

#include <array>
#include <cstddef>
#include <optional>

#include "date/hebrew_text_utf8.h"

namespace orv::date {
namespace {

// One name in both languages, as views of literals. The tables that need no key hold this type, so
// pick can choose the language for them in one place.
struct Name {
    std::string_view english;
    std::string_view hebrew;
};

// Indexed by Festival.
constexpr std::array<Name, FESTIVAL_COUNT> FESTIVAL_NAMES = {{
    {"Rosh Hashana", "ראש השנה"},
    {"Yom Kippur", "יום כיפור"},
    {"Sukkot", "סוכות"},
    {"Shmini Atzeret", "שמיני עצרת"},
    {"Simchat Torah", "שמחת תורה"},
    {"Chanukah", "חנוכה"},
    {"Tu BiShvat", "ט״ו בשבט"},
    {"Purim", "פורים"},
    {"Pesach", "פסח"},
    {"Lag BaOmer", "ל״ג בעומר"},
    {"Shavuot", "שבועות"},
    {"Tish'a B'Av", "תשעה באב"},
}};

// Indexed by MinorFast.
constexpr std::array<Name, MINOR_FAST_COUNT> MINOR_FAST_NAMES = {{
    {"Tzom Gedaliah", "צום גדליה"},
    {"Asara B'Tevet", "עשרה בטבת"},
    {"Ta'anit Esther", "תענית אסתר"},
    {"Shiva Asar B'Tammuz", "שבעה עשר בתמוז"},
}};

// Every marked day by Occasion: the word scripts match it by, its English
// and its Hebrew name. The festivals bear the names of FESTIVAL_NAMES.
struct OccasionName {
    std::string_view key;
    Name name;
};
// The order must follow Occasion. A surplus entry does not compile, but a missing one leaves empty
// names at the end, and two swapped entries give wrong names without any error. Names shared with
// the festivals and minor fasts are taken by position from their own tables, so a change of order
// there shows up here as well. Keys cannot be derived from the English names: "tzom_tammuz" goes
// with "Shiva Asar B'Tammuz".
constexpr std::array<OccasionName, OCCASION_COUNT> OCCASION_NAMES = {{
    {"rosh_hashana", FESTIVAL_NAMES[0]},
    {"yom_kippur", FESTIVAL_NAMES[1]},
    {"sukkot", FESTIVAL_NAMES[2]},
    {"shmini_atzeret", FESTIVAL_NAMES[3]},
    {"simchat_torah", FESTIVAL_NAMES[4]},
    {"chanukah", FESTIVAL_NAMES[5]},
    {"tu_bishvat", FESTIVAL_NAMES[6]},
    {"purim", FESTIVAL_NAMES[7]},
    {"pesach", FESTIVAL_NAMES[8]},
    {"lag_baomer", FESTIVAL_NAMES[9]},
    {"shavuot", FESTIVAL_NAMES[10]},
    {"tisha_bav", FESTIVAL_NAMES[11]},
    {"erev_rosh_hashana", {"Erev Rosh Hashana", "ערב ראש השנה"}},
    {"erev_yom_kippur", {"Erev Yom Kippur", "ערב יום כיפור"}},
    {"erev_sukkot", {"Erev Sukkot", "ערב סוכות"}},
    {"erev_chanukah", {"Erev Chanukah", "ערב חנוכה"}},
    {"erev_purim", {"Erev Purim", "ערב פורים"}},
    {"erev_pesach", {"Erev Pesach", "ערב פסח"}},
    {"erev_shavuot", {"Erev Shavuot", "ערב שבועות"}},
    {"erev_tisha_bav", {"Erev Tish'a B'Av", "ערב תשעה באב"}},
    {"tzom_gedaliah", MINOR_FAST_NAMES[0]},
    {"asara_btevet", MINOR_FAST_NAMES[1]},
    {"taanit_esther", MINOR_FAST_NAMES[2]},
    {"tzom_tammuz", MINOR_FAST_NAMES[3]},
    {"taanit_bechorot", {"Ta'anit Bechorot", "תענית בכורות"}},
    {"shushan_purim", {"Shushan Purim", "שושן פורים"}},
    {"purim_katan", {"Purim Katan", "פורים קטן"}},
    {"shushan_purim_katan", {"Shushan Purim Katan", "שושן פורים קטן"}},
    {"pesach_sheni", {"Pesach Sheni", "פסח שני"}},
    {"tu_bav", {"Tu B'Av", "ט״ו באב"}},
    {"rosh_hashana_labehemot", {"Rosh Hashana LaBehemot", "ראש השנה לבהמות"}},
    {"leil_selichot", {"Leil Selichot", "ליל סליחות"}},
    {"chag_habanot", {"Chag HaBanot", "חג הבנות"}},
    {"purim_meshulash", {"Purim Meshulash", "פורים משולש"}},
    {"birkat_hachamah", {"Birkat HaChamah", "ברכת החמה"}},
    {"shabbat_shuva", {"Shabbat Shuva", "שבת שובה"}},
    {"shabbat_shira", {"Shabbat Shira", "שבת שירה"}},
    {"shabbat_shekalim", {"Shabbat Shekalim", "שבת שקלים"}},
    {"shabbat_zachor", {"Shabbat Zachor", "שבת זכור"}},
    {"shabbat_parah", {"Shabbat Parah", "שבת פרה"}},
    {"shabbat_hachodesh", {"Shabbat HaChodesh", "שבת החודש"}},
    {"shabbat_hagadol", {"Shabbat HaGadol", "שבת הגדול"}},
    {"shabbat_chazon", {"Shabbat Chazon", "שבת חזון"}},
    {"shabbat_nachamu", {"Shabbat Nachamu", "שבת נחמו"}},
    {"yom_hashoah", {"Yom HaShoah", "יום השואה"}},
    {"yom_hazikaron", {"Yom HaZikaron", "יום הזיכרון"}},
    {"yom_haatzmaut", {"Yom HaAtzmaut", "יום העצמאות"}},
    {"yom_yerushalayim", {"Yom Yerushalayim", "יום ירושלים"}},
    {"sigd", {"Sigd", "סיגד"}},
    {"yom_haaliyah", {"Yom HaAliyah", "יום העלייה"}},
    {"shabbat_mevarchim", {"Shabbat Mevarchim", "שבת מברכים"}},
    {"rosh_chodesh", {"Rosh Chodesh", "ראש חודש"}},
}};

// Indexed by MarkKind.
constexpr std::array<std::string_view, MARK_KIND_COUNT> MARK_KIND_WORDS = {
    "yomtov",      "cholhamoed", "erev", "fast",    "minor", "modern",
    "roshchodesh", "shabbat",    "omer", "dafyomi", "molad", "reading"};

// Indexed by reading 0..59: the single readings in the order of the cycle,
// then the joined ones.
constexpr std::array<Name, READING_COUNT> READING_NAMES = {{
    {"Bereshit", "בראשית"},
    {"Noah", "נח"},
    {"Lech L'cha", "לך לך"},
    {"Vayera", "וירא"},
    {"Haye Sarah", "חיי שרה"},
    {"Tol'doth", "תולדות"},
    {"Vayetze", "ויצא"},
    {"Vayishlach", "וישלח"},
    {"Vayeshev", "וישב"},
    {"Miketz", "מקץ"},
    {"Vayigash", "ויגש"},
    {"Vaychi", "ויחי"},
    {"Shemot", "שמות"},
    {"Vaera", "וארא"},
    {"Bo", "בא"},
    {"Beshalach", "בשלח"},
    {"Yitro", "יתרו"},
    {"Mishpatim", "משפטים"},
    {"Terumah", "תרומה"},
    {"Tetzaveh", "תצוה"},
    {"Ki Tisa", "כי תשא"},
    {"Vayakel", "ויקהל"},
    {"Pekude", "פקודי"},
    {"Vayikra", "ויקרא"},
    {"Tzav", "צו"},
    {"Shemini", "שמיני"},
    {"Tazria", "תזריע"},
    {"Metzora", "מצורע"},
    {"Achare Mot", "אחרי מות"},
    {"Kedoshim", "קדושים"},
    {"Emor", "אמור"},
    {"Behar", "בהר"},
    {"Bechukotai", "בחקתי"},
    {"Bemidbar", "במדבר"},
    {"Naso", "נשא"},
    {"Behalot'cha", "בהעלתך"},
    {"Shelach L'cha", "שלח לך"},
    {"Korach", "קרח"},
    {"Hukkat", "חקת"},
    {"Balak", "בלק"},
    {"Pinchas", "פינחס"},
    {"Mattot", "מטות"},
    {"Mase", "מסעי"},
    {"Devarim", "דברים"},
    {"Vaetchanan", "ואתחנן"},
    {"Ekev", "עקב"},
    {"Reeh", "ראה"},
    {"Shof'tim", "שפטים"},
    {"Ki Tetze", "כי תצא"},
    {"Ki Tavo", "כי תבוא"},
    {"Nizavim", "נצבים"},
    {"Vayelech", "וילך"},
    {"Haazinu", "האזינו"},
    {"Vayakel-Pekude", "ויקהל-פקודי"},
    {"Tazria-Metzora", "תזריע-מצורע"},
    {"Achare Mot-Kedoshim", "אחרי מות-קדושים"},
    {"Behar-Bechukotai", "בהר-בחקתי"},
    {"Hukkat-Balak", "חקת-בלק"},
    {"Mattot-Mase", "מטות-מסעי"},
    {"Nitzavim-Vayelech", "נצבים-וילך"},
}};

std::string_view pick(const Name& name, bool hebrew) {
    return hebrew ? name.hebrew : name.english;
}

}  // namespace

// The value is used as an index without a check, so it must be a real Festival; the other table
// lookups here ask the same of their enums.
std::string_view festival_name(Festival festival, bool hebrew) {
    return pick(FESTIVAL_NAMES[static_cast<std::size_t>(festival)], hebrew);
}

// Takes no language, because scripts match on this word: rewording a display name leaves it as it
// is, whereas changing the key breaks whatever compares against it.
std::string_view occasion_key(Occasion occasion) {
    return OCCASION_NAMES[static_cast<std::size_t>(occasion)].key;
}

std::string_view occasion_name(Occasion occasion, bool hebrew) {
    return pick(OCCASION_NAMES[static_cast<std::size_t>(occasion)].name, hebrew);
}

std::string_view kind_word(MarkKind kind) {
    return MARK_KIND_WORDS[static_cast<std::size_t>(kind)];
}

// The inverse of kind_word, by a search through the same table, so the two cannot drift apart. The
// match is exact and minds case: "fast" is found, "Fast" gives no value, and the caller has to
// handle that.
std::optional<MarkKind> kind_of_word(std::string_view word) {
    for (std::size_t k = 0; k < MARK_KIND_COUNT; ++k)
        if (MARK_KIND_WORDS[k] == word) return static_cast<MarkKind>(k);
    return std::nullopt;
}

// A reading that belongs to a festival has no name of its own in the table of readings: it is
// traced to its festival and bears that name. A weekly one is looked up by number, where 0..52 are
// single readings and 53..59 joined ones, so 53 gives "Vayakel-Pekude".
std::string_view reading_name(Reading reading, bool hebrew) {
    if (reading.is_festival())
        return festival_name(festival_of(reading.festival_sabbath()), hebrew);
    if (reading.is_weekly())
        return pick(READING_NAMES[static_cast<std::size_t>(reading.reading())], hebrew);
    // Neither a festival's reading nor a weekly one: the empty view tells the caller that there is
    // nothing to name.
    return {};
}

}  // namespace orv::date

// ---------------------------------------------------------------------------
// The Daf Yomi and the Omer count.

#include <string>

#include "holidays/omer.h"

namespace orv::date {
namespace {

// Indexed by Tractate.
constexpr std::array<Name, TRACTATE_COUNT> TRACTATE_NAMES = {{
    {"Berachot", "ברכות"},
    {"Shabbat", "שבת"},
    {"Eruvin", "עירובין"},
    {"Pesachim", "פסחים"},
    {"Shekalim", "שקלים"},
    {"Yoma", "יומא"},
    {"Sukkah", "סוכה"},
    {"Beitzah", "ביצה"},
    {"Rosh Hashana", "ראש השנה"},
    {"Taanit", "תענית"},
    {"Megillah", "מגילה"},
    {"Moed Katan", "מועד קטן"},
    {"Chagigah", "חגיגה"},
    {"Yevamot", "יבמות"},
    {"Ketubot", "כתובות"},
    {"Nedarim", "נדרים"},
    {"Nazir", "נזיר"},
    {"Sotah", "סוטה"},
    {"Gittin", "גיטין"},
    {"Kiddushin", "קידושין"},
    {"Bava Kamma", "בבא קמא"},
    {"Bava Metzia", "בבא מציעא"},
    {"Bava Batra", "בבא בתרא"},
    {"Sanhedrin", "סנהדרין"},
    {"Makkot", "מכות"},
    {"Shevuot", "שבועות"},
    {"Avodah Zarah", "עבודה זרה"},
    {"Horayot", "הוריות"},
    {"Zevachim", "זבחים"},
    {"Menachot", "מנחות"},
    {"Chullin", "חולין"},
    {"Bechorot", "בכורות"},
    {"Arachin", "ערכין"},
    {"Temurah", "תמורה"},
    {"Keritot", "כריתות"},
    {"Meilah", "מעילה"},
    {"Kinnim", "קינים"},
    {"Tamid", "תמיד"},
    {"Middot", "מידות"},
    {"Niddah", "נדה"},
}};

// The Hebrew count of days: 1..10 with the plural noun ("שני ימים"), a
// single day as "יום אחד".
constexpr std::array<std::string_view, 11> HEBREW_FEW_DAYS = {
    "",          "יום אחד",   "שני ימים",   "שלושה ימים", "ארבעה ימים", "חמישה ימים",
    "שישה ימים", "שבעה ימים", "שמונה ימים", "תשעה ימים",  "עשרה ימים",
};
// The masculine numbers 1..9 (with יום), and the tens 10, 20 .. 40.
constexpr std::array<std::string_view, 10> HEBREW_UNITS = {
    "", "אחד", "שנים", "שלושה", "ארבעה", "חמישה", "שישה", "שבעה", "שמונה", "תשעה",
};
// The entry for 10 serves only 11..19, where it follows the unit; the later ones stand alone or
// after a joined "and".
constexpr std::array<std::string_view, 5> HEBREW_TENS = {"", "עשר", "עשרים", "שלושים", "ארבעים"};
// 1..7 weeks.
constexpr std::array<std::string_view, 8> HEBREW_WEEKS = {
    "",
    "שבוע אחד",
    "שני שבועות",
    "שלושה שבועות",
    "ארבעה שבועות",
    "חמישה שבועות",
    "שישה שבועות",
    "שבעה שבועות",
};

// Day 1..49 counted in Hebrew: up to ten days with the plural noun, from 11
// on the number and the singular: "אחד עשר יום", "עשרים יום", "שלושה ושלושים
// יום".
std::string hebrew_days(int day) {
    // Ten itself is taken from this table, so the composition below starts at 11. Zero would give
    // an empty text, and the callers do not ask for it.
    if (day <= 10) return std::string(HEBREW_FEW_DAYS[static_cast<std::size_t>(day)]);
    // Day 33 splits into unit 3 and ten 3. The highest day, 49, reaches the last entry of both
    // tables, so a longer count would need more tens.
    const auto units = HEBREW_UNITS[static_cast<std::size_t>(day % 10)];
    const auto tens = HEBREW_TENS[static_cast<std::size_t>(day / 10)];
    std::string number;
    // Three forms: 11..19 put the unit before the ten with a blank, round tens stand alone because
    // their unit is the empty entry, and the rest join unit and ten with the Hebrew "and" prefixed
    // to the ten.
    if (day < 20)
        number = std::string(units) + " " + std::string(tens);
    else if (day % 10 == 0)
        number = std::string(tens);
    else
        number = std::string(units) + " ו" + std::string(tens);
    return number + " יום";
}

// Only 1 takes the singular, so zero would read as a plural; omer_words leaves out a part that is
// zero before it gets here.
std::string english_count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string_view tractate_name(Tractate tractate, bool hebrew) {
    return pick(TRACTATE_NAMES[static_cast<std::size_t>(tractate)], hebrew);
}

// The flag chooses between two kinds of anniversary: true is the yahrzeit, false the Hebrew
// birthday.
std::string_view anniversary_name(bool yahrzeit, bool hebrew) {
    if (yahrzeit) return hebrew ? "יארצייט" : "Yahrzeit";
    return hebrew ? "יום הולדת עברי" : "Hebrew birthday";
}

// Builds the line for a personal entry from its kind, its text and the number of years. With the
// kind "yahrzeit", the text "Dinner" and 5 years, the English result is "Yahrzeit: Dinner, 5
// years"; one year takes the singular in both languages.
std::string personal_entry_name(std::string_view kind, std::string_view text, int years,
                                bool hebrew) {
    // An event is shown by its text alone, so years and language have no effect on it.
    if (kind == "event") return std::string(text);
    // A kind other than "anniversary" and "yahrzeit" ends up as a Hebrew birthday, so a new kind
    // needs its own case here.
    std::string name(kind == "anniversary" ? (hebrew ? "יום השנה" : "Anniversary")
                                           : anniversary_name(kind == "yahrzeit", hebrew));
    name += ": ";
    name += text;
    name += ", ";
    if (hebrew) {
        name += years == 1 ? "שנה אחת" : std::to_string(years) + " שנים";
    } else {
        name += std::to_string(years) + (years == 1 ? " year" : " years");
    }
    return name;
}

// The colon and blank are part of the label, so a page name can be appended to it directly.
std::string_view daf_yomi_label(bool hebrew) {
    return hebrew ? "דף יומי: " : "Daf Yomi: ";
}

std::string daf_yomi_name(const DafYomi& daf, bool hebrew) {
    // The Hebrew page is written in letters with their marks, so page 2 becomes ב׳ and page 15
    // becomes ט״ו; the English one stays in digits.
    const std::string page = hebrew ? hebrew_numeral(daf.page) : std::to_string(daf.page);
    return std::string(tractate_name(daf.tractate, hebrew)) + " " + page;
}

// Words the count for one day of the Omer, as total days and then as weeks and days. Day 33 gives
// 4 weeks and a rest of 5: "Today is 33 days, which are 4 weeks and 5 days of the Omer". Below a
// full week the second part is dropped, and on day 7 only the odd days are: "Today is 7 days,
// which are 1 week of the Omer".
std::string omer_words(int day, bool hebrew) {
    // A day outside the count gives an empty text. This check also keeps the table indexes below
    // in range, so it has to come first.
    if (day < 1 || day > OMER_DAYS) return {};
    const int weeks = day / DAYS_PER_WEEK;
    const int rest = day % DAYS_PER_WEEK;
    if (hebrew) {
        std::string text = "היום " + hebrew_days(day);
        if (weeks > 0) {
            text += " שהם ";
            text += HEBREW_WEEKS[static_cast<std::size_t>(weeks)];
            // The odd days, 1..6, go through the same function as the total and so always take its
            // short forms; the "and" is written onto the word that follows, without a blank.
            if (rest > 0) text += " ו" + hebrew_days(rest);
        }
        return text + " לעומר";
    }
    std::string text = "Today is " + english_count(day, "day", "days");
    if (weeks > 0) {
        text += ", which are " + english_count(weeks, "week", "weeks");
        if (rest > 0) text += " and " + english_count(rest, "day", "days");
    }
    return text + " of the Omer";
}

}  // namespace orv::date

namespace orv::date {
namespace {

// Like the names above but with a script key beside the two languages. Keys are distinct only
// within their own table: "chanukah" is a clock time here and a marked day among the occasions.
struct ClockName {
    std::string_view key;
    std::string_view english;
    std::string_view hebrew;
};

// Indexed by ClockKind.
constexpr std::array<ClockName, CLOCK_KIND_COUNT> CLOCK_NAMES = {{
    {"midnight", "Midnight (chatzot halayla)", "חצות הלילה"},
    {"dawn", "Dawn (alot hashachar)", "עלות השחר"},
    {"misheyakir", "Misheyakir", "משיכיר"},
    {"sunrise", "Sunrise", "הנץ החמה"},
    {"shema_mga", "Latest Shema (Magen Avraham)", "סוף זמן קריאת שמע (מג״א)"},
    {"shema_gra", "Latest Shema (GRA)", "סוף זמן קריאת שמע (גר״א)"},
    {"tefilla_mga", "Latest Shacharit (Magen Avraham)", "סוף זמן תפילה (מג״א)"},
    {"tefilla_gra", "Latest Shacharit (GRA)", "סוף זמן תפילה (גר״א)"},
    {"midday", "Midday (chatzot)", "חצות היום"},
    {"mincha_gedola", "Mincha gedola", "מנחה גדולה"},
    {"mincha_ketana", "Mincha ketana", "מנחה קטנה"},
    {"plag_hamincha", "Plag hamincha", "פלג המנחה"},
    {"sunset", "Sunset", "שקיעה"},
    {"nightfall", "Nightfall (tzeit hakochavim)", "צאת הכוכבים"},
    {"candles", "Candle lighting", "הדלקת נרות"},
    {"havdalah", "Havdalah", "הבדלה"},
    {"fast_begins", "Fast begins", "תחילת הצום"},
    {"fast_ends", "Fast ends", "סוף הצום"},
    {"chanukah", "Chanukah candles", "נרות חנוכה"},
}};

}  // namespace

std::string_view clock_key(ClockKind kind) {
    return CLOCK_NAMES[static_cast<std::size_t>(kind)].key;
}

// Chooses the language itself, since pick works on the two-name type and not on this one.
std::string_view clock_name(ClockKind kind, bool hebrew) {
    const ClockName& n = CLOCK_NAMES[static_cast<std::size_t>(kind)];
    return hebrew ? n.hebrew : n.english;
}

}  // namespace orv::date
