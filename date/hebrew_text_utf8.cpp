#include "date/hebrew_text_utf8.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "calendar/hebrew_month.h"
#include "calendar/names.h"

namespace orv::date {
namespace {

constexpr std::string_view GERESH = "\u05F3";
constexpr std::string_view GERSHAYIM = "\u05F4";

// Alef..tav (final forms in their places) as UTF-8.
void append_letter(std::string& out, unsigned offset) {
    const unsigned cp = 0x05D0 + offset;
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

struct NumeralLetter {
    int value;
    unsigned offset;  // from alef
};
// Letters by value, largest first, as offsets from alef (U+05D0); tav (400)
// repeats for the hundreds above 400.
constexpr std::array<NumeralLetter, 22> LETTERS = {{
    {400, 26}, {300, 25}, {200, 24}, {100, 23}, {90, 22}, {80, 20}, {70, 18}, {60, 17},
    {50, 16},  {40, 14},  {30, 12},  {20, 11},  {10, 9},  {9, 8},   {8, 7},   {7, 6},
    {6, 5},    {5, 4},    {4, 3},    {3, 2},    {2, 1},   {1, 0},
}};
constexpr unsigned TET = 8, VAV = 5, ZAYIN = 6;

// Letters of 1..999 without marks, as UTF-8, and how many there are.
std::string numeral_letters(int n, int& count) {
    std::string out;
    count = 0;
    while (n >= 400) {
        append_letter(out, 26);
        n -= 400;
        ++count;
    }
    if (n % 100 == 15 || n % 100 == 16) {
        const int hundreds = n - n % 100;
        for (const auto& l : LETTERS)
            if (l.value == hundreds) {
                append_letter(out, l.offset);
                ++count;
                break;
            }
        // 15 and 16 as 9 + 6 and 9 + 7, not as letters that spell the Name.
        append_letter(out, TET);
        append_letter(out, n % 100 == 15 ? VAV : ZAYIN);
        count += 2;
        return out;
    }
    for (const auto& l : LETTERS) {
        if (n >= l.value) {
            append_letter(out, l.offset);
            n -= l.value;
            ++count;
        }
    }
    return out;
}

// Inserts the marks: a geresh after one letter, gershayim before the last of
// several. Every letter is two bytes of UTF-8.
std::string with_marks(const std::string& letters, int count) {
    if (count == 1) return letters + std::string(GERESH);
    std::string out = letters.substr(0, letters.size() - 2);
    out += GERSHAYIM;
    out += letters.substr(letters.size() - 2);
    return out;
}

std::string lower(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (c != ' ' && c != '-' && c != '\'' && c != '_')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string utf8_from_display(std::string_view display) {
    std::string out;
    for (auto it = display.rbegin(); it != display.rend(); ++it) {
        const auto b = static_cast<unsigned char>(*it);
        if (b >= 0x80 && b <= 0x9A)
            append_letter(out, b - 0x80u);
        else if (b == '"')
            out += GERSHAYIM;
        else if (b == '\'')
            out += GERESH;
        else
            out += static_cast<char>(b);
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::string hebrew_numeral(int n) {
    if (n <= 0 || n > 9999) return std::to_string(n);
    std::string out;
    if (n >= 1000) {
        int count = 0;
        const std::string thousands = numeral_letters(n / 1000, count);
        out = with_marks(thousands, count);
        if (count > 1) out += GERESH;
        n %= 1000;
        if (n == 0) return out;
    }
    int count = 0;
    const std::string letters = numeral_letters(n, count);
    return out + with_marks(letters, count);
}

std::string hebrew_year_numeral(int year) {
    if (year > 5000 && year < 6000) return hebrew_numeral(year - 5000);
    return hebrew_numeral(year);
}

std::string month_name_en(int month_index, int month_count) {
    return hebrew_month_name(static_cast<int16_t>(month_index + 1),
                             static_cast<int16_t>(month_count));
}

std::string month_name_he(int index, int month_count) {
    std::string name = utf8_from_display(
        hebrew_month_name_he(static_cast<int16_t>(index + 1), static_cast<int16_t>(month_count)));
    // The screen tables write Adar I and II as "אדר א" and "אדר ב"; in text the
    // letter is a numeral and takes its geresh.
    const auto count = static_cast<int16_t>(month_count);
    const HebrewMonth month = month_at(static_cast<int16_t>(index), count);
    if (count == LEAP_YEAR_MONTHS && (month == HebrewMonth::adar_i || month == HebrewMonth::adar))
        name += GERESH;
    return name;
}

std::string weekday_name_en(int weekday) {
    return weekday_name(static_cast<int16_t>(weekday));
}

std::string weekday_name_he(int weekday) {
    return utf8_from_display(orv::weekday_name_he(static_cast<int16_t>(8 - weekday)));
}

std::optional<MonthName> read_month_name(std::string_view text) {
    struct Spelling {
        std::string_view name;
        HebrewMonth month;
    };
    using enum HebrewMonth;
    // Plain Adar is entered as `adar` and marked plain below.
    static constexpr std::array<Spelling, 39> SPELLINGS = {{
        {"tishre", tishre},       {"tishrei", tishre},
        {"tishri", tishre},       {"cheshvan", cheshvan},
        {"heshvan", cheshvan},    {"marcheshvan", cheshvan},
        {"chesvan", cheshvan},    {"kislev", kislev},
        {"kislew", kislev},       {"tevet", tevet},
        {"teves", tevet},         {"tebet", tevet},
        {"shvat", shvat},         {"shevat", shvat},
        {"marheshvan", cheshvan}, {"adar", adar},
        {"adari", adar_i},        {"adar1", adar_i},
        {"adarrishon", adar_i},   {"adaraleph", adar_i},
        {"adara", adar_i},        {"adarii", adar},
        {"adar2", adar},          {"adarsheni", adar},
        {"adarbet", adar},        {"adarbeth", adar},
        {"adarb", adar},          {"veadar", adar},
        {"nissan", nissan},       {"nisan", nissan},
        {"iyar", iyar},           {"iyyar", iyar},
        {"sivan", sivan},         {"tammuz", tammuz},
        {"tamuz", tammuz},        {"av", av},
        {"menachemav", av},       {"ab", av},
        {"elul", elul},
    }};
    const std::string key = lower(text);
    for (const Spelling& sp : SPELLINGS)
        if (sp.name == key) return MonthName{sp.month, key == "adar"};
    // Hebrew names, with or without the marks on Adar's letter.
    for (int16_t m = 0; m < COMMON_YEAR_MONTHS; ++m) {
        if (text == month_name_he(m, COMMON_YEAR_MONTHS)) {
            const HebrewMonth month = month_at(m, COMMON_YEAR_MONTHS);
            return MonthName{month, month == adar};
        }
    }
    if (text == "אדר א" || text == "אדר א׳" || text == "אדר א'") return MonthName{adar_i, false};
    if (text == "אדר ב" || text == "אדר ב׳" || text == "אדר ב'") return MonthName{adar, false};
    if (text == "חשוון" || text == "מרחשון" || text == "מרחשוון") return MonthName{cheshvan, false};
    if (text == "סיוון") return MonthName{sivan, false};
    return std::nullopt;
}

std::optional<int> parse_hebrew_month(std::string_view text, int month_count) {
    // A number is digits alone: the separators that names may hold ("Adar
    // II", "adar-2") would otherwise join "1 3" into 13 and "-1" into 1.
    if (!text.empty() &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        if (text.size() > 2) return std::nullopt;
        const int number = std::stoi(std::string(text));
        if (number < 1 || number > month_count) return std::nullopt;
        return number - 1;
    }
    const std::optional<MonthName> name = read_month_name(text);
    if (!name) return std::nullopt;
    // Plain Adar of a 13-month year is Adar I; Adar I of a 12-month year is
    // its one Adar, as Adar II is.
    const auto count = static_cast<int16_t>(month_count);
    const HebrewMonth month =
        month_in_year(name->plain_adar ? HebrewMonth::adar_i : name->month, count);
    return month_index(month, count);
}

}  // namespace orv::date
