#include "places/name_fold.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace orv::places {
namespace {

// The plain letters of each code point of Latin-1 Supplement to Latin
// Extended-B (U+00C0..U+024F) and of Latin Extended Additional
// (U+1E00..U+1EFF), in order, separated by spaces; "-" for one with none
// (signs, and letters whose mark is part of the letter: they are kept). From
// each letter's canonical decomposition, and for the letters that have none
// their usual Latin spelling (æ ae, ø o, ł l, ı i, ə e, þ th).
constexpr std::string_view LATIN_1_TO_B =
    "a a a a a a ae c e e e e i i i i d n o o o o o - o u u u u y th ss a a a a a a ae c "
    "e e e e i i i i d n o o o o o - o u u u u y th y a a a a a a c c c c c c c c d d d "
    "d e e e e e e e e e e g g g g g g g g h h h h i i i i i i i i i i ij ij j j k k k l "
    "l l l l l l l l l n n n n n n - ng ng o o o o o o oe oe r r r r r r s s s s s s s s "
    "t t t t - - u u u u u u u u u u u u w w y y y z z z z z z s - - - - - - - - - - - - "
    "- - e e - - f - - - - - - - - - - - - - o o - - - - - - - - - - - - - u u - - - - - "
    "- - - - - - - - - - - - - - dz dz dz lj lj lj nj nj nj a a i i o o u u u u u u u u "
    "u u e a a a a - - - - g g k k o o o o - - j dz dz dz g g - - n n a a - - - - a a a "
    "a e e e e i i i i o o o o r r r r u u u u s s t t - - h h - - - - - - a a e e o o o "
    "o o o o o y y - - - - - - - - - - - - - - - - - - - - - - - - - - - - ";

constexpr std::string_view LATIN_ADDITIONAL =
    "a a b b b b b b c c d d d d d d d d d d e e e e e e e e e e f f g g h h h h h h h h "
    "h h i i i i k k k k k k l l l l l l l l m m m m m m n n n n n n n n o o o o o o o o "
    "p p p p r r r r r r r r s s s s s s s s s s t t t t t t t t u u u u u u u u u u v v "
    "v v w w w w w w w w w w x x x x y y z z z z z z h t w y - s - - ss - a a a a a a a "
    "a a a a a a a a a a a a a a a a a e e e e e e e e e e e e e e e e i i i i o o o o o "
    "o o o o o o o o o o o o o o o o o o o u u u u u u u u u u u u u u y y y y y y y y - "
    "- - - - - ";

struct FoldTable {
    char32_t first;
    std::vector<std::string_view> letters;  // "" for none
};

FoldTable make_table(char32_t first, std::string_view text) {
    FoldTable table{first, {}};
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view token = text.substr(0, space);
        if (!token.empty()) table.letters.push_back(token == "-" ? std::string_view{} : token);
        if (space == std::string_view::npos) break;
        text.remove_prefix(space + 1);
    }
    return table;
}

const std::array<FoldTable, 2>& fold_tables() {
    static const std::array<FoldTable, 2> tables = {make_table(0xC0, LATIN_1_TO_B),
                                                    make_table(0x1E00, LATIN_ADDITIONAL)};
    return tables;
}

// The plain letters of a code point, or "" when the table has none for it.
std::string_view plain_letters(char32_t c) {
    for (const FoldTable& table : fold_tables()) {
        if (c >= table.first && c < table.first + table.letters.size()) {
            return table.letters[c - table.first];
        }
    }
    return {};
}

bool is_apostrophe(char32_t c) {
    // ' ` ´ ‘ ’ ʼ ʻ ʾ ʿ: the marks that names write between letters.
    return c == U'\'' || c == U'`' || c == 0xB4 || c == 0x2018 || c == 0x2019 || c == 0x02BC ||
           c == 0x02BB || c == 0x02BE || c == 0x02BF;
}

bool is_separator(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'-' || c == U'(' || c == U')' || c == U'_' ||
           c == 0xA0 || (c >= 0x2010 && c <= 0x2015);
}

// The code point at the start of `text` and its length in bytes; a byte that
// does not begin a UTF-8 sequence is read alone as 0xFFFFFFFF.
std::pair<char32_t, std::size_t> next_code_point(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    std::size_t length = lead < 0x80         ? 1
                         : (lead >> 5) == 6  ? 2
                         : (lead >> 4) == 14 ? 3
                         : (lead >> 3) == 30 ? 4
                                             : 0;
    if (length == 0 || length > text.size()) return {0xFFFFFFFF, 1};
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {0xFFFFFFFF, 1};
        c = (c << 6) | (byte(i) & 0x3F);
    }
    return {c, length};
}

}  // namespace

std::string fold_name(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    bool pending_space = false;
    const auto put = [&](std::string_view text) {
        if (pending_space && !out.empty()) out += ' ';
        pending_space = false;
        out += text;
    };
    while (!name.empty()) {
        const auto [c, length] = next_code_point(name);
        const std::string_view bytes = name.substr(0, length);
        name.remove_prefix(length);
        if (is_separator(c)) {
            pending_space = true;
        } else if (is_apostrophe(c) || c == U'.') {
            continue;
        } else if (c < 0x80) {
            char ascii = static_cast<char>(c);
            if (ascii >= 'A' && ascii <= 'Z') ascii = static_cast<char>(ascii - 'A' + 'a');
            put(std::string_view(&ascii, 1));
        } else if (const std::string_view plain = plain_letters(c); !plain.empty()) {
            put(plain);
        } else {
            put(bytes);
        }
    }
    return out;
}

std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit) {
    if (a.size() > b.size()) std::swap(a, b);
    if (b.size() - a.size() > limit) return limit + 1;
    std::vector<std::size_t> row(a.size() + 1);
    for (std::size_t i = 0; i <= a.size(); ++i) row[i] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
        std::size_t diagonal = row[0];
        row[0] = j;
        std::size_t best = row[0];
        for (std::size_t i = 1; i <= a.size(); ++i) {
            const std::size_t above = row[i];
            row[i] = std::min({row[i] + 1, row[i - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
            best = std::min(best, row[i]);
        }
        if (best > limit) return limit + 1;
    }
    return std::min(row[a.size()], limit + 1);
}

}  // namespace orv::places
