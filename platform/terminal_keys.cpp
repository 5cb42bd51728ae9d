#include "platform/terminal_keys.h"

#include <term.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "platform/keys.h"
#include "platform/terminal_database.h"

namespace orv {

namespace {

constexpr uint8_t ESC = 0x1B;

// PC key words of keys that have no constant of their own in keys.h.
constexpr uint16_t WORD_HOME = 0x4700;
constexpr uint16_t WORD_END = 0x4F00;
constexpr uint16_t WORD_PAGE_UP = 0x4900;
constexpr uint16_t WORD_PAGE_DOWN = 0x5100;
constexpr uint16_t WORD_INSERT = 0x5200;
constexpr uint16_t WORD_DELETE = 0x5300;
constexpr uint16_t WORD_F11 = 0x8500;
constexpr uint16_t WORD_F12 = 0x8600;
constexpr uint16_t WORD_SHIFT_TAB = 0x0F00;

// F1..F10 are the consecutive scan codes 0x3B..0x44.
constexpr uint16_t function_key(int n) {
    return static_cast<uint16_t>((0x3A + n) << 8);
}

struct NamedKey {
    const char* capability;
    uint16_t word;
};
constexpr std::array<NamedKey, 24> DATABASE_KEYS = {{
    {"kf1", function_key(1)},
    {"kf2", function_key(2)},
    {"kf3", function_key(3)},
    {"kf4", function_key(4)},
    {"kf5", function_key(5)},
    {"kf6", function_key(6)},
    {"kf7", function_key(7)},
    {"kf8", function_key(8)},
    {"kf9", function_key(9)},
    {"kf10", function_key(10)},
    {"kf11", WORD_F11},
    {"kf12", WORD_F12},
    {"kcuu1", KEYWORD_UP},
    {"kcud1", KEYWORD_DOWN},
    {"kcub1", KEYWORD_LEFT},
    {"kcuf1", KEYWORD_RIGHT},
    {"kent", KEYWORD_KEYPAD_ENTER},
    {"kbs", KEYWORD_BACKSPACE},
    {"khome", WORD_HOME},
    {"kend", WORD_END},
    {"kich1", WORD_INSERT},
    {"kdch1", WORD_DELETE},
    {"knp", WORD_PAGE_DOWN},
    {"kpp", WORD_PAGE_UP},
}};

// The key word of an application-keypad key, ESC O followed by `final`, as
// xterm, tmux and screen send them: the keypad digits carry the PC keypad's
// scan codes with their digit.
uint16_t ss3_key(uint8_t final) {
    switch (final) {
        case 'A':
            return KEYWORD_UP;
        case 'B':
            return KEYWORD_DOWN;
        case 'C':
            return KEYWORD_RIGHT;
        case 'D':
            return KEYWORD_LEFT;
        case 'H':
            return WORD_HOME;
        case 'F':
            return WORD_END;
        case 'P':
            return function_key(1);
        case 'Q':
            return function_key(2);
        case 'R':
            return function_key(3);
        case 'S':
            return function_key(4);
        case 'M':
            return KEYWORD_KEYPAD_ENTER;
        case 'j':
            return 0x372A;  // keypad *
        case 'k':
            return 0x4E2B;  // keypad +
        case 'm':
            return 0x4A2D;  // keypad -
        case 'n':
            return 0x532E;  // keypad .
        case 'o':
            return 0xE02F;  // keypad /
        default:
            break;
    }
    if (final >= 'p' && final <= 'y') {
        // Keypad 0..9 with Num Lock on.
        constexpr std::array<uint8_t, 10> KEYPAD_SCAN = {0x52, 0x4F, 0x50, 0x51, 0x4B,
                                                         0x4C, 0x4D, 0x47, 0x48, 0x49};
        const int digit = final - 'p';
        return static_cast<uint16_t>(KEYPAD_SCAN[static_cast<std::size_t>(digit)] << 8 |
                                     ('0' + digit));
    }
    return KEYWORD_NONE;
}

// The key word of ESC [ params final. Keys sent with a modifier (a second
// parameter) have no PC meaning here.
uint16_t csi_key(std::string_view params, uint8_t final) {
    const bool plain = params.empty() || params == "1";
    switch (final) {
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'H':
        case 'F':
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return plain ? ss3_key(final) : KEYWORD_NONE;
        case 'Z':
            return params.empty() ? WORD_SHIFT_TAB : KEYWORD_NONE;
        case '~':
            break;
        default:
            return KEYWORD_NONE;
    }
    int n = 0;
    for (char c : params) {
        if (c < '0' || c > '9' || n > 100) return KEYWORD_NONE;
        n = n * 10 + (c - '0');
    }
    switch (n) {
        case 1:
        case 7:
            return WORD_HOME;
        case 2:
            return WORD_INSERT;
        case 3:
            return WORD_DELETE;
        case 4:
        case 8:
            return WORD_END;
        case 5:
            return WORD_PAGE_UP;
        case 6:
            return WORD_PAGE_DOWN;
        case 23:
            return WORD_F11;
        case 24:
            return WORD_F12;
        default:
            break;
    }
    if (n >= 11 && n <= 15) return function_key(n - 10);
    if (n >= 17 && n <= 21) return function_key(n - 11);
    return KEYWORD_NONE;
}

// A lone character byte or UTF-8 character at the start of `in`.
DecodedKey character(std::span<const uint8_t> in, bool utf8, bool complete) {
    const uint8_t b = in[0];
    switch (b) {
        case '\r':
        case '\n':
            return {1, KEYWORD_ENTER};
        case 8:
        case 127:
            return {1, KEYWORD_BACKSPACE};
        case ESC:
            return {1, KEYWORD_ESC};
        default:
            break;
    }
    if (b < 0x80) return {1, key_word_for_char(static_cast<char>(b))};
    if (!utf8) {
        // 8-bit meta: the high bit is Alt.
        const auto c = static_cast<char>(b & 0x7F);
        if (c >= '0' && c <= '9') return {1, function_key_for_alt_digit(static_cast<uint32_t>(c))};
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return {1, alt_key_word(c)};
        return {1, KEYWORD_NONE};
    }
    std::size_t size = 0;
    uint32_t cp = 0;
    if ((b & 0xE0) == 0xC0) {
        size = 2;
        cp = b & 0x1Fu;
    } else if ((b & 0xF0) == 0xE0) {
        size = 3;
        cp = b & 0x0Fu;
    } else if ((b & 0xF8) == 0xF0) {
        size = 4;
        cp = b & 0x07u;
    } else {
        return {1, KEYWORD_NONE};
    }
    for (std::size_t i = 1; i < size; ++i) {
        if (i >= in.size()) return complete ? DecodedKey{i, KEYWORD_NONE} : DecodedKey{};
        if ((in[i] & 0xC0) != 0x80) return {i, KEYWORD_NONE};
        cp = cp << 6 | (in[i] & 0x3Fu);
    }
    // Terminals that set the high bit for Alt send Alt+0..Alt+9 as
    // U+00B0..U+00B9 in a UTF-8 locale.
    if (cp >= 0xB0 && cp <= 0xB9) return {size, function_key_for_alt_digit('0' + (cp - 0xB0))};
    return {size, KEYWORD_NONE};
}

}  // namespace

std::vector<KeyString> database_key_strings() {
    std::vector<KeyString> keys;
    for (const NamedKey& k : DATABASE_KEYS) {
        std::string s = terminal_string(k.capability);
        if (s.empty()) continue;
        keys.push_back(KeyString{std::move(s), k.word});
    }
    return keys;
}

KeyDecoder::KeyDecoder(bool utf8, std::vector<KeyString> database) : utf8_(utf8) {
    // Only strings that cannot be read as one plain character: a database
    // whose Backspace is ^H or ^? agrees with the plain reading anyway.
    for (KeyString& k : database) {
        if (k.bytes.size() >= 2 && static_cast<uint8_t>(k.bytes[0]) == ESC)
            database_.push_back(std::move(k));
    }
    // Longest first, so that a string that begins another never wins.
    std::stable_sort(
        database_.begin(), database_.end(),
        [](const KeyString& a, const KeyString& b) { return a.bytes.size() > b.bytes.size(); });
}

DecodedKey KeyDecoder::decode(std::span<const uint8_t> in, bool complete) const {
    if (in[0] != ESC) return character(in, utf8_, complete);
    const std::string_view text(reinterpret_cast<const char*>(in.data()), in.size());
    bool prefix_of_longer = false;
    for (const KeyString& k : database_) {
        if (text.starts_with(k.bytes)) return {k.bytes.size(), k.word};
        if (k.bytes.starts_with(text)) prefix_of_longer = true;
    }
    if (in.size() == 1) return complete ? DecodedKey{1, KEYWORD_ESC} : DecodedKey{};
    const uint8_t second = in[1];
    if (second == '[') {
        // The Linux console's F1..F5: ESC [ [ A..E.
        if (in.size() >= 3 && in[2] == '[') {
            if (in.size() == 3) return complete ? DecodedKey{3, KEYWORD_NONE} : DecodedKey{};
            if (in[3] >= 'A' && in[3] <= 'E') return {4, function_key(in[3] - 'A' + 1)};
            return {4, KEYWORD_NONE};
        }
        std::size_t i = 2;
        while (i < in.size() && in[i] >= 0x30 && in[i] <= 0x3F) ++i;
        const std::size_t params_end = i;
        while (i < in.size() && in[i] >= 0x20 && in[i] <= 0x2F) ++i;
        if (i < in.size()) {
            if (in[i] < 0x40 || in[i] > 0x7E) return {i, KEYWORD_NONE};  // broken off
            const std::string_view params = text.substr(2, params_end - 2);
            const uint16_t word = i == params_end ? csi_key(params, in[i]) : KEYWORD_NONE;
            return {i + 1, word};
        }
        if (!complete) return {};
        // ESC [ and nothing that ends it: Alt+[ when alone, else dropped.
        return in.size() == 2 ? DecodedKey{2, alt_key_word('[')}
                              : DecodedKey{in.size(), KEYWORD_NONE};
    }
    if (second == 'O') {
        if (in.size() == 2) return complete ? DecodedKey{2, alt_key_word('O')} : DecodedKey{};
        return {3, ss3_key(in[2])};
    }
    if (prefix_of_longer && !complete) return {};
    if (second == ESC || second < 0x20 || second >= 0x7F) {
        // Esc, then a key of its own (a second Esc, Enter ..).
        return {1, KEYWORD_ESC};
    }
    const auto c = static_cast<char>(second);
    if (c >= '0' && c <= '9') return {2, function_key_for_alt_digit(static_cast<uint32_t>(c))};
    return {2, alt_key_word(c)};
}

uint16_t function_key_for_alt_digit(uint32_t ch) {
    if (ch == '0') return KEYWORD_F10;
    if (ch >= '1' && ch <= '9') return function_key(static_cast<int>(ch - '0'));
    return KEYWORD_NONE;
}

uint16_t alt_key_word(char c) {
    if (c == '-' || c == '_') return 0x8200;
    if (c == '=' || c == '+') return 0x8300;
    return static_cast<uint16_t>(key_word_for_char(c) & 0xFF00);
}

}  // namespace orv
