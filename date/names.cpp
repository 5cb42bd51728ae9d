#include "date/names.h"

#include <array>
#include <cstddef>

#include "date/hebrew_text_utf8.h"

namespace orv::date {
namespace {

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

std::string_view festival_name(Festival festival, bool hebrew) {
    return pick(FESTIVAL_NAMES[static_cast<std::size_t>(festival)], hebrew);
}

std::string_view minor_fast_name(MinorFast fast, bool hebrew) {
    return pick(MINOR_FAST_NAMES[static_cast<std::size_t>(fast)], hebrew);
}

std::string new_moon_name(HebrewMonth month, int month_count, bool hebrew) {
    const auto index = month_index(month, static_cast<int16_t>(month_count));
    return hebrew ? "ראש חודש " + month_name_he(index, month_count)
                  : "Rosh Chodesh " + month_name_en(index, month_count);
}

std::string_view reading_name(Reading reading, bool hebrew) {
    if (reading.is_festival())
        return festival_name(festival_of(reading.festival_sabbath()), hebrew);
    if (reading.is_weekly())
        return pick(READING_NAMES[static_cast<std::size_t>(reading.reading())], hebrew);
    return {};
}

}  // namespace orv::date
