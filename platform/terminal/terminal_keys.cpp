#include "platform/terminal/terminal_keys.h"

#include <term.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "platform/keys.h"
#include "platform/terminal/terminal_database.h"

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

// The key word of an application-keypad key, ESC O followed by `final`, as
// xterm, tmux and screen send them: the keypad digits carry the PC keypad's
// scan codes with their digit.
uint16_t ss3_key(uint8_t final) {
    switch (final) {
        case 'A':
            return KeyWord::UP;
        case 'B':
            return KeyWord::DOWN;
        case 'C':
            return KeyWord::RIGHT;
        case 'D':
            return KeyWord::LEFT;
        case 'H':
            return WORD_HOME;
        case 'F':
            return WORD_END;
        case 'P':
            return function_key_word(1);
        case 'Q':
            return function_key_word(2);
        case 'R':
            return function_key_word(3);
        case 'S':
            return function_key_word(4);
        case 'M':
            return KeyWord::KEYPAD_ENTER;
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
    return KeyWord::NONE;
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
            return plain ? ss3_key(final) : KeyWord::NONE;
        case 'Z':
            return params.empty() ? WORD_SHIFT_TAB : KeyWord::NONE;
        case '~':
            break;
        default:
            return KeyWord::NONE;
    }
    int n = 0;
    for (char c : params) {
        if (c < '0' || c > '9' || n > 100) return KeyWord::NONE;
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
    if (n >= 11 && n <= 15) return function_key_word(n - 10);
    if (n >= 17 && n <= 21) return function_key_word(n - 11);
    return KeyWord::NONE;
}

// A lone character byte or UTF-8 character at the start of `in`.
DecodedKey character(std::span<const uint8_t> in, bool utf8, bool complete) {
    const uint8_t b = in[0];
    switch (b) {
        case '\r':
        case '\n':
            return {1, KeyWord::ENTER};
        case 8:
        case 127:
            return {1, KeyWord::BACKSPACE};
        case ESC:
            return {1, KeyWord::ESC};
        default:
            break;
    }
    if (b < 0x80) return {1, key_word_for_char(static_cast<char>(b))};
    if (!utf8) {
        // 8-bit meta: the high bit is Alt.
        const auto c = static_cast<char>(b & 0x7F);
        if (c >= '0' && c <= '9') return {1, function_key_for_alt_digit(static_cast<uint32_t>(c))};
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return {1, alt_key_word(c)};
        return {1, KeyWord::NONE};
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
        return {1, KeyWord::NONE};
    }
    for (std::size_t i = 1; i < size; ++i) {
        if (i >= in.size()) return complete ? DecodedKey{i, KeyWord::NONE} : DecodedKey{};
        if ((in[i] & 0xC0) != 0x80) return {i, KeyWord::NONE};
        cp = cp << 6 | (in[i] & 0x3Fu);
    }
    // Terminals that set the high bit for Alt send Alt+0..Alt+9 as
    // U+00B0..U+00B9 in a UTF-8 locale.
    if (cp >= 0xB0 && cp <= 0xB9) return {size, function_key_for_alt_digit('0' + (cp - 0xB0))};
    return {size, KeyWord::NONE};
}

}  // namespace

std::vector<KeyString> database_key_strings() {
    // The strings by the library's own names for them, read straight from
    // the entry (tigetstr would look each name up).
    const std::array<std::pair<const char*, uint16_t>, 24> database_keys = {{
        {key_f1, function_key_word(1)},       // kf1
        {key_f2, function_key_word(2)},       // kf2
        {key_f3, function_key_word(3)},       // kf3
        {key_f4, function_key_word(4)},       // kf4
        {key_f5, function_key_word(5)},       // kf5
        {key_f6, function_key_word(6)},       // kf6
        {key_f7, function_key_word(7)},       // kf7
        {key_f8, function_key_word(8)},       // kf8
        {key_f9, function_key_word(9)},       // kf9
        {key_f10, function_key_word(10)},     // kf10
        {key_f11, WORD_F11},                  // kf11
        {key_f12, WORD_F12},                  // kf12
        {key_up, KeyWord::UP},                // kcuu1
        {key_down, KeyWord::DOWN},            // kcud1
        {key_left, KeyWord::LEFT},            // kcub1
        {key_right, KeyWord::RIGHT},          // kcuf1
        {key_enter, KeyWord::KEYPAD_ENTER},   // kent
        {key_backspace, KeyWord::BACKSPACE},  // kbs
        {key_home, WORD_HOME},                // khome
        {key_end, WORD_END},                  // kend
        {key_ic, WORD_INSERT},                // kich1
        {key_dc, WORD_DELETE},                // kdch1
        {key_npage, WORD_PAGE_DOWN},          // knp
        {key_ppage, WORD_PAGE_UP},            // kpp
    }};
    std::vector<KeyString> keys;
    keys.reserve(database_keys.size());
    for (const auto& [value, word] : database_keys) {
        std::string s = database_string(value);
        if (s.empty()) continue;
        keys.push_back(KeyString{std::move(s), word});
    }
    return keys;
}

KeyDecoder::KeyDecoder(bool utf8, std::vector<KeyString> database) : utf8_(utf8) {
    // Only strings that cannot be read as one plain character: a database
    // whose Backspace is ^H or ^? agrees with the plain reading anyway.
    std::size_t longest = 0;
    std::size_t taken = 0;
    for (const KeyString& k : database) {
        if (k.bytes.size() >= 2 && static_cast<uint8_t>(k.bytes[0]) == ESC) {
            longest = std::max(longest, k.bytes.size());
            ++taken;
        }
    }
    // Longest first, so that a string that begins another never wins; those
    // of one length in the database's order. A pass per length moves each
    // string once (the strings are few and short).
    database_.reserve(taken);
    for (std::size_t length = longest; length >= 2 && database_.size() < taken; --length) {
        for (KeyString& k : database) {
            if (k.bytes.size() == length && static_cast<uint8_t>(k.bytes[0]) == ESC)
                database_.push_back(std::move(k));
        }
    }
}

DecodedKey KeyDecoder::decode(std::span<const uint8_t> in, bool complete) const {
    if (in[0] != ESC) return character(in, utf8_, complete);
    const std::string_view text(reinterpret_cast<const char*>(in.data()), in.size());
    bool prefix_of_longer = false;
    if (in.size() >= 2) {
        // Every string of the database is Esc and at least one byte more:
        // only those with the same second byte can match or go on.
        for (const KeyString& k : database_) {
            if (static_cast<uint8_t>(k.bytes[1]) != in[1]) continue;
            if (text.starts_with(k.bytes)) return {k.bytes.size(), k.word};
            if (k.bytes.starts_with(text)) prefix_of_longer = true;
        }
    } else {
        prefix_of_longer = !database_.empty();
    }
    if (in.size() == 1) return complete ? DecodedKey{1, KeyWord::ESC} : DecodedKey{};
    const uint8_t second = in[1];
    if (second == '[') {
        // The Linux console's F1..F5: ESC [ [ A..E.
        if (in.size() >= 3 && in[2] == '[') {
            if (in.size() == 3) return complete ? DecodedKey{3, KeyWord::NONE} : DecodedKey{};
            if (in[3] >= 'A' && in[3] <= 'E') return {4, function_key_word(in[3] - 'A' + 1)};
            return {4, KeyWord::NONE};
        }
        std::size_t i = 2;
        while (i < in.size() && in[i] >= 0x30 && in[i] <= 0x3F) ++i;
        const std::size_t params_end = i;
        while (i < in.size() && in[i] >= 0x20 && in[i] <= 0x2F) ++i;
        if (i < in.size()) {
            if (in[i] < 0x40 || in[i] > 0x7E) return {i, KeyWord::NONE};  // broken off
            const std::string_view params = text.substr(2, params_end - 2);
            const uint16_t word = i == params_end ? csi_key(params, in[i]) : KeyWord::NONE;
            return {i + 1, word};
        }
        if (!complete) return {};
        // ESC [ and nothing that ends it: Alt+[ when alone, else dropped.
        return in.size() == 2 ? DecodedKey{2, alt_key_word('[')}
                              : DecodedKey{in.size(), KeyWord::NONE};
    }
    if (second == 'O') {
        if (in.size() == 2) return complete ? DecodedKey{2, alt_key_word('O')} : DecodedKey{};
        return {3, ss3_key(in[2])};
    }
    if (prefix_of_longer && !complete) return {};
    if (second == ESC || second < 0x20 || second >= 0x7F) {
        // Esc, then a key of its own (a second Esc, Enter ..).
        return {1, KeyWord::ESC};
    }
    const auto c = static_cast<char>(second);
    if (c >= '0' && c <= '9') return {2, function_key_for_alt_digit(static_cast<uint32_t>(c))};
    return {2, alt_key_word(c)};
}

uint16_t alt_key_word(char c) {
    if (c == '-' || c == '_') return 0x8200;
    if (c == '=' || c == '+') return 0x8300;
    return static_cast<uint16_t>(key_word_for_char(c) & 0xFF00);
}

}  // namespace orv
