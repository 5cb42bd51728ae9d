// The readings window (F6): the readings of six consecutive Sabbaths from the
// first Saturday of the month shown, in a narrow window beside the grid.
#include "readings/window/readings_window.h"

#include <cstring>
#include <string>

#include "calendar/hebrew_text.h"
#include "platform/keys.h"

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

constexpr std::array<HebrewText, FESTIVAL_SABBATH_COUNT> FESTIVAL_SABBATH_TEXTS_HE = {
    hebrew("פסח"),       hebrew("שבועות"), hebrew("ראש השנה"),
    hebrew("יום כיפור"), hebrew("סוכות"),  hebrew("שמיני עצרת"),
};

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

const std::array<const char*, FESTIVAL_SABBATH_COUNT> FESTIVAL_SABBATH_NAMES = {
    "Pesach", "Shavuot", "Rosh Hashana", "Yom Kipur", "Succot", "Shemini Atz",
};

const std::array<const char*, FESTIVAL_SABBATH_COUNT> FESTIVAL_SABBATH_NAMES_HE =
    c_strings(FESTIVAL_SABBATH_TEXTS_HE);

const char* parsha_name(Language language, int16_t reading) {
    const auto i = static_cast<std::size_t>(reading);
    return language == Language::english ? PARSHA_NAMES[i] : PARSHA_NAMES_HE[i];
}

const char* festival_sabbath_name(Language language, int16_t festival) {
    const auto i = static_cast<std::size_t>(festival);
    return language == Language::english ? FESTIVAL_SABBATH_NAMES[i] : FESTIVAL_SABBATH_NAMES_HE[i];
}

const char* reading_text(Language language, Reading reading) {
    if (reading.is_festival())
        return festival_sabbath_name(language, static_cast<int16_t>(reading.festival_sabbath()));
    if (reading.is_weekly()) return parsha_name(language, reading.reading());
    return nullptr;
}

namespace {

constexpr int16_t WINDOW_ROW = 3;
constexpr int16_t WINDOW_COL_ENGLISH = 56;
constexpr int16_t WINDOW_COL_HEBREW = 12;
constexpr int16_t WINDOW_WIDTH = 10;
constexpr int16_t WINDOW_HEIGHT = 20;
constexpr int16_t SABBATHS_SHOWN = 6;

constexpr const char* HEADER_ENGLISH = " Parshiot ";
constexpr HebrewText HEADER_HEBREW = hebrew("  פרשיות  ");
static_assert(HEADER_HEBREW.size == WINDOW_WIDTH);

constexpr char SEPARATOR[] = "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4";
static_assert(sizeof SEPARATOR - 1 == WINDOW_WIDTH);

// Where the six Sabbaths begin: a schedule and an entry index in it.
struct Start {
    const ParshaSchedule* schedule;
    std::size_t entry;
};

// Index of the first entry of `s` at (month, day), or of its end marker when
// none matches.
std::size_t find_sabbath(const ParshaSchedule& s, int16_t month, int16_t day) {
    std::size_t j = 0;
    while (j + 1 < s.size() && !s[j].reading.is_none() && (s[j].month != month || s[j].day != day))
        ++j;
    return j;
}

// The first Saturday of the grid as a place in the two schedules. The
// Sabbaths of Tishre 1..22 of hebrew_year close the previous year's schedule;
// from the restart in late Tishre on they are in the current one. A civil
// month that begins in Elul can have its first Saturday in Tishre of the next
// year (its year one above hebrew_year): those Sabbaths close the current
// schedule, and the previous one holds a Tishre a year too early.
Start starting_sabbath(const HebrewDate& first_sabbath, int16_t hebrew_year,
                       const ParshaSchedule& current, const ParshaSchedule& previous) {
    const int16_t month = first_sabbath.month;
    const int16_t day = first_sabbath.day;
    const bool next_year_tishre = month == TISHRE && first_sabbath.year == hebrew_year + 1;
    const bool in_current = next_year_tishre || month != 0 || day + 7 >= 30;
    const ParshaSchedule& s = in_current ? current : previous;
    return Start{&s, find_sabbath(s, month, day)};
}

}  // namespace

void put_parsha_name(WindowLayer& wl, Language language, Window* w, int16_t entry, int16_t width,
                     int16_t row, int16_t col, const ParshaSchedule& schedule) {
    const bool hebrew_side = language == Language::hebrew;
    const char* name = reading_text(language, schedule[static_cast<std::size_t>(entry)].reading);
    if (name == nullptr) return;  // the end marker names nothing
    const auto length = static_cast<int16_t>(std::strlen(name));
    // Hebrew orientation right-aligns a line in the field; a line longer than
    // the field would start left of it, where the window layer skips it.
    auto aligned = [&](int16_t len) {
        return hebrew_side ? static_cast<int16_t>(col + width - len) : col;
    };

    if (length <= width) {
        wl.wn_puts(w, row, aligned(length), name);
        return;
    }
    // Split at the first hyphen or blank of the stored text (for a Hebrew
    // name, in display order), or at the field's width when it has neither.
    const std::size_t cut = std::strcspn(name, "- ");
    const std::size_t split = name[cut] != '\0' ? cut : static_cast<std::size_t>(width);
    wl.wn_puts(w, row, col, std::string(name, split).c_str());
    const char* rest = name + split;
    wl.wn_puts(w, static_cast<int16_t>(row + 1), aligned(static_cast<int16_t>(std::strlen(rest))),
               rest);
}

ReadingsClosing show_parshiot_window(WindowLayer& wl, Bios& bios, Language language,
                                     uint8_t text_attr, uint8_t border_attr,
                                     const HebrewDate& first_sabbath, int16_t hebrew_year,
                                     const ParshaSchedule& current,
                                     const ParshaSchedule& previous) {
    const bool hebrew_side = language == Language::hebrew;
    Window* w = wl.wn_create(0, WINDOW_ROW, hebrew_side ? WINDOW_COL_HEBREW : WINDOW_COL_ENGLISH,
                             WINDOW_WIDTH, WINDOW_HEIGHT, text_attr, border_attr);
    if (w == nullptr) return {KeyWord::NONE, 0};  // nothing shown: the loop reads a fresh key

    Start at = starting_sabbath(first_sabbath, hebrew_year, current, previous);
    wl.wn_puts(w, 0, 0, hebrew_side ? HEADER_HEBREW.c_str() : HEADER_ENGLISH);
    for (int16_t i = 0; i < SABBATHS_SHOWN; ++i) {
        // Past the end of a schedule the list runs on at the current one's
        // first entry. After the previous schedule that is the next Sabbath.
        // After the current one it stands for the next year's schedule, which
        // is not held: every schedule opens with the same readings ("Bereshit",
        // "Noah", "Lech L'cha"), and no more than three are ever needed here.
        if ((*at.schedule)[at.entry].reading.is_none()) at = Start{&current, 0};
        const auto r = static_cast<int16_t>(3 + 3 * i);
        wl.wn_puts(w, static_cast<int16_t>(r - 1), 0, SEPARATOR);
        put_parsha_name(wl, language, w, static_cast<int16_t>(at.entry), WINDOW_WIDTH, r, 0,
                        *at.schedule);
        ++at.entry;
    }

    const uint16_t key = bios.read_key();
    wl.wn_close(w);
    return {key, static_cast<int16_t>(key == KeyWord::LEFT || key == KeyWord::RIGHT ? 1 : 0)};
}

}  // namespace orv
