#include "shell/personal_window.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "calendar/hebrew_calendar.h"
#include "calendar/hebrew_text.h"
#include "calendar/names.h"
#include "platform/code_pages.h"
#include "platform/keys.h"

namespace orv {

namespace {

constexpr std::size_t CIVIL_COL = 0;
constexpr std::size_t HEBREW_COL = 19;
constexpr std::size_t HEBREW_WIDTH = 16;
constexpr std::size_t KIND_COL = 36;
constexpr std::size_t KIND_WIDTH = 11;
constexpr std::size_t YEARS_COL = 48;
constexpr std::size_t YEARS_WIDTH = 4;  // a date of the file's years 0001..9999
constexpr std::size_t TEXT_COL = 53;
constexpr std::size_t TEXT_WIDTH = PERSONAL_WINDOW_WIDTH - TEXT_COL;

// The code points of a UTF-8 text (the dates file's texts are valid UTF-8;
// a stray byte is taken as U+FFFD).
std::vector<char32_t> code_points(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        std::size_t n = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : 4;
        if (b0 >= 0x80 && (b0 & 0xC0) == 0x80) n = 1;
        if (i + n > s.size()) {
            out.push_back(0xFFFD);
            break;
        }
        char32_t c = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        if (n == 1 && b0 >= 0x80) c = 0xFFFD;
        for (std::size_t k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

// Latin spellings of the letters alef..tav (U+05D0..U+05EA), final forms
// as their letters.
constexpr std::array<const char*, 27> LETTER_SPELLINGS = {
    "'", "b", "g", "d", "h", "v", "z", "ch", "t",  "y", "k", "k",  "l", "m",
    "m", "n", "n", "s", "'", "p", "p", "tz", "tz", "k", "r", "sh", "t"};

bool is_hebrew_letter(char32_t c) {
    return c >= 0x05D0 && c <= 0x05EA;
}
// Points, accents and marks that sit on a letter: shown by no code page.
bool is_hebrew_mark(char32_t c) {
    return (c >= 0x0591 && c <= 0x05C7 && c != 0x05BE && c != 0x05C0 && c != 0x05C3 &&
            c != 0x05C6) ||
           c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || c == 0xFEFF;
}

// The byte of code page `cp` that shows `c` (printable ASCII, or one of the
// code page's characters from 0x80 on); 0 when it has none.
uint8_t code_page_byte(CodePage cp, char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<uint8_t>(c);
    if (c < 0x80) return 0;
    for (int b = 0x80; b <= 0xFE; ++b) {
        if (code_page_char(cp, static_cast<uint8_t>(b)) == c) return static_cast<uint8_t>(b);
    }
    return 0;
}

// The bytes of `text` in reading order for `language`'s code page.
std::string reading_bytes(std::string_view text, Language language) {
    const bool hebrew = language == Language::hebrew;
    const CodePage cp = hebrew ? CodePage::cp862 : CodePage::cp437;
    std::string out;
    for (const char32_t c : code_points(text)) {
        if (is_hebrew_mark(c)) continue;
        if (is_hebrew_letter(c)) {
            if (hebrew) {
                out.push_back(static_cast<char>(0x80 + (c - 0x05D0)));
            } else {
                out += LETTER_SPELLINGS[static_cast<std::size_t>(c - 0x05D0)];
            }
            continue;
        }
        if (c == '\t') {
            out.push_back(' ');
        } else if (c == 0x05BE) {
            out.push_back('-');
        } else if (c == 0x05F3) {
            out.push_back('\'');
        } else if (c == 0x05F4) {
            out.push_back('"');
        } else if (const uint8_t b = code_page_byte(cp, c); b != 0) {
            out.push_back(static_cast<char>(b));
        } else {
            out.push_back('?');
        }
    }
    return out;
}

// A character written left to right in a right-to-left line: a Latin
// letter, a digit, or a letter of code page 862 that is not Hebrew.
bool left_to_right(unsigned char b) {
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')) return true;
    return b >= 0xA0 && b <= 0xA5;  // the accented letters of code page 862
}

char mirrored(char c) {
    switch (c) {
        case '(':
            return ')';
        case ')':
            return '(';
        case '[':
            return ']';
        case ']':
            return '[';
        case '{':
            return '}';
        case '}':
            return '{';
        case '<':
            return '>';
        case '>':
            return '<';
        default:
            return c;
    }
}

// Reading order to display order for a right-to-left line. A text without
// a Hebrew letter is one left-to-right run, brackets and all.
std::string display_order(const std::string& reading) {
    const bool has_hebrew = std::any_of(reading.begin(), reading.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x80 && b <= 0x9A;
    });
    if (!has_hebrew) return reading;
    std::string out(reading.rbegin(), reading.rend());
    std::size_t i = 0;
    while (i < out.size()) {
        if (!left_to_right(static_cast<unsigned char>(out[i]))) {
            out[i] = mirrored(out[i]);
            ++i;
            continue;
        }
        // The run ends at its last left-to-right character before a Hebrew
        // letter or the end.
        std::size_t end = i;
        for (std::size_t j = i; j < out.size(); ++j) {
            const auto b = static_cast<unsigned char>(out[j]);
            if (b >= 0x80 && b <= 0x9A) break;
            if (left_to_right(b)) end = j;
        }
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(i),
                     out.begin() + static_cast<std::ptrdiff_t>(end + 1));
        i = end + 1;
    }
    return out;
}

// Writes `text` into `line` from column `col`; in Hebrew, right-aligned in
// the `width` columns from `col`, keeping its rightmost characters (where
// its reading begins) when it is longer.
void place(std::string& line, std::size_t col, std::size_t width, std::string_view text,
           bool right_aligned) {
    if (text.size() > width) text = right_aligned ? text.substr(text.size() - width) : text;
    const std::size_t at = right_aligned ? col + width - text.size() : col;
    for (std::size_t k = 0; k < text.size() && at + k < line.size(); ++k) line[at + k] = text[k];
}

const char* kind_text(personal::DateKind kind, Language language) {
    static constexpr std::array<HebrewText, 4> HEBREW = {hebrew("יארצייט"), hebrew("יום הולדת"),
                                                         hebrew("יום נישואין"), hebrew("אירוע")};
    static constexpr std::array<const char*, 4> ENGLISH = {"yahrzeit", "birthday", "anniversary",
                                                           "event"};
    const auto k = static_cast<std::size_t>(kind);
    return language == Language::hebrew ? HEBREW[k].c_str() : ENGLISH[k];
}

}  // namespace

std::string entry_screen_text(std::string_view utf8, Language language) {
    std::string reading = reading_bytes(utf8, language);
    return language == Language::hebrew ? display_order(reading) : reading;
}

std::string personal_line(const personal::PersonalDay& d, Language language) {
    const bool hebrew = language == Language::hebrew;
    std::string line(PERSONAL_WINDOW_WIDTH, ' ');

    const std::chrono::year_month_day ymd{d.day};
    const auto weekday =
        static_cast<int16_t>(std::chrono::weekday{d.day}.c_encoding() + 1);  // 1 = Sunday
    char civil[40];
    std::snprintf(civil, sizeof civil, "%.3s, %.3s %2u, %d", weekday_name(weekday),
                  civil_month_name(static_cast<int16_t>(static_cast<unsigned>(ymd.month()))),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()));
    place(line, CIVIL_COL, 17, civil, false);

    const int16_t month_count = year_shape(d.date.year).month_count;
    const auto number = static_cast<int16_t>(d.date.month + 1);
    char date[64];
    if (hebrew) {
        // Read from the right: the day, the month, the year.
        std::snprintf(date, sizeof date, "%d %s %d", d.date.year,
                      hebrew_month_name_he(number, month_count), d.date.day);
    } else {
        std::snprintf(date, sizeof date, "%d %s %d", d.date.day,
                      hebrew_month_name(number, month_count), d.date.year);
    }
    place(line, HEBREW_COL, HEBREW_WIDTH, date, hebrew);

    const personal::DateKind kind = d.entry->kind;
    place(line, KIND_COL, KIND_WIDTH, kind_text(kind, language), hebrew);
    if (kind != personal::DateKind::event) {
        char years[16];
        std::snprintf(years, sizeof years, "%4d", d.years);
        place(line, YEARS_COL, YEARS_WIDTH, years, true);
    }
    const std::string text = entry_screen_text(d.entry->text, language);
    place(line, TEXT_COL, hebrew ? TEXT_WIDTH : text.size(), text, hebrew);
    return line;
}

void show_personal_window(WindowLayer& wl, Bios& bios, Language language, uint8_t text_attr,
                          uint8_t border_attr, const std::vector<personal::PersonalDay>& dates) {
    Window* w = wl.wn_create(0, PERSONAL_WINDOW_ROW, PERSONAL_WINDOW_COL, PERSONAL_WINDOW_WIDTH,
                             PERSONAL_WINDOW_HEIGHT, text_attr, border_attr);
    if (w == nullptr) return;
    wl.wn_title(w, " Personal Dates ");
    const auto count = static_cast<int>(dates.size());
    const int pages = std::max(1, (count + PERSONAL_PAGE_LINES - 1) / PERSONAL_PAGE_LINES);
    int page = 0;
    for (;;) {
        const std::string blank(PERSONAL_WINDOW_WIDTH, ' ');
        for (int16_t row = 0; row < PERSONAL_WINDOW_HEIGHT; ++row)
            wl.wn_puts(w, row, 0, blank.c_str());
        if (count == 0) wl.wn_puts(w, 0, 0, "No date of the dates file falls in this month.");
        for (int16_t row = 0; row < PERSONAL_PAGE_LINES; ++row) {
            const int i = page * PERSONAL_PAGE_LINES + row;
            if (i >= count) break;
            wl.wn_puts(w, row, 0,
                       personal_line(dates[static_cast<std::size_t>(i)], language).c_str());
        }
        if (pages > 1) {
            char footer[96];
            std::snprintf(footer, sizeof footer,
                          "Page %d of %d   Down: next page   Up: page before   other keys: close",
                          page + 1, pages);
            wl.wn_puts(w, PERSONAL_PAGE_LINES, 0, footer);
        }
        const uint16_t key = bios.read_key();
        if (key == KeyWord::DOWN && page + 1 < pages) {
            ++page;
        } else if (key == KeyWord::UP && page > 0) {
            --page;
        } else if (key != KeyWord::DOWN && key != KeyWord::UP) {
            break;
        }
    }
    wl.wn_close(w);
}

}  // namespace orv
