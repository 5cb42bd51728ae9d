// Hebrew texts as the screen holds them: code page 862 letters (0x80 alef ..
// 0x9A tav, final forms included) in display order, i.e. reversed, so that the
// first byte is the leftmost character on the screen. The texts are written in
// the source in reading order (UTF-8) and converted at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace orv {

inline constexpr std::size_t HEBREW_TEXT_CAPACITY = 24;

// A NUL-terminated byte string of at most HEBREW_TEXT_CAPACITY - 1 bytes.
struct HebrewText {
    std::array<char, HEBREW_TEXT_CAPACITY> bytes{};
    std::size_t size = 0;
    constexpr const char* c_str() const { return bytes.data(); }
    constexpr std::string_view view() const { return {bytes.data(), size}; }
};

namespace detail {

// One character of the reading-order source: a Hebrew letter U+05D0..U+05EA
// becomes 0x80..0x9A (both sets run alef..tav with the final forms in the same
// places), gershayim U+05F4 the ASCII double quote and geresh U+05F3 the
// apostrophe; ASCII passes unchanged. Anything else is a compile-time error.
consteval char cp862_of(char32_t c) {
    if (c >= 0x05D0 && c <= 0x05EA) return static_cast<char>(0x80 + (c - 0x05D0));
    if (c == 0x05F4) return '"';
    if (c == 0x05F3) return '\'';
    if (c < 0x80) return static_cast<char>(c);
    throw "character without a code page 862 form";
}

}  // namespace detail

// Converts a UTF-8 text in reading order to display order, right-aligned with
// leading blanks to `width` characters when width is larger than its length.
template <std::size_t N>
consteval HebrewText hebrew(const char (&utf8)[N], std::size_t width = 0) {
    std::array<char, HEBREW_TEXT_CAPACITY> reading{};
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < N;) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        char32_t c = 0;
        if (b0 < 0x80) {
            c = b0;
            i += 1;
        } else if ((b0 & 0xE0) == 0xC0) {
            c = (static_cast<char32_t>(b0 & 0x1F) << 6) |
                (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
            i += 2;
        } else {
            throw "only one- and two-byte UTF-8 characters are expected";
        }
        if (n + 1 >= HEBREW_TEXT_CAPACITY) throw "text too long";
        reading[n++] = detail::cp862_of(c);
    }
    HebrewText t;
    const std::size_t pad = width > n ? width - n : 0;
    if (pad + n + 1 > HEBREW_TEXT_CAPACITY) throw "text too long";
    for (std::size_t i = 0; i < pad; ++i) t.bytes[i] = ' ';
    for (std::size_t i = 0; i < n; ++i) t.bytes[pad + i] = reading[n - 1 - i];
    t.size = pad + n;
    return t;
}

// Pointers to the texts of a table of HebrewText, for tables of names.
template <std::size_t N>
constexpr std::array<const char*, N> c_strings(const std::array<HebrewText, N>& texts) {
    std::array<const char*, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = texts[i].c_str();
    return out;
}

}  // namespace orv
