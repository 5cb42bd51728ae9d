// Key words as the PC keyboard service hands them out: scan code in the high
// byte, character in the low byte. The one place that says which key word
// each function key is, and which Alt+digit stands for it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orv {

// The PC key words the program knows by name.
struct KeyWord {
    KeyWord() = delete;
    // F1..F10 are the consecutive scan codes 0x3B..0x44.
    static constexpr uint16_t F1 = 0x3B00;
    static constexpr uint16_t F2 = 0x3C00;
    static constexpr uint16_t F3 = 0x3D00;
    static constexpr uint16_t F4 = 0x3E00;
    static constexpr uint16_t F5 = 0x3F00;
    static constexpr uint16_t F6 = 0x4000;
    static constexpr uint16_t F7 = 0x4100;
    static constexpr uint16_t F8 = 0x4200;
    static constexpr uint16_t F9 = 0x4300;
    static constexpr uint16_t F10 = 0x4400;
    // Page Up and Page Down, which no screen of the program dispatches.
    static constexpr uint16_t PAGE_UP = 0x4900;
    static constexpr uint16_t PAGE_DOWN = 0x5100;
    static constexpr uint16_t UP = 0x4800;
    static constexpr uint16_t DOWN = 0x5000;
    static constexpr uint16_t LEFT = 0x4B00;
    static constexpr uint16_t RIGHT = 0x4D00;
    static constexpr uint16_t ENTER = 0x1C0D;
    // Keypad Enter: the PC gives it scan code 0xE0; Enter is recognised by
    // the low seven bits, so it chooses as Enter does.
    static constexpr uint16_t KEYPAD_ENTER = 0xE00D;
    static constexpr uint16_t ESC = 0x011B;
    static constexpr uint16_t BACKSPACE = 0x0E08;
    // A key with no PC meaning: nothing dispatches it.
    static constexpr uint16_t NONE = 0x0000;
};

// A function key: its key word, the name the screens and key scripts give
// it, and the digit that stands for it with Alt in terminals that keep F1
// and F10 for themselves (Alt+1..Alt+9 for F1..F9, Alt+0 for F10).
struct FunctionKey {
    uint16_t word = KeyWord::NONE;
    std::string_view name;
    char alt_digit = 0;
};

inline constexpr std::array<FunctionKey, 10> FUNCTION_KEYS = {{
    {KeyWord::F1, "F1", '1'},
    {KeyWord::F2, "F2", '2'},
    {KeyWord::F3, "F3", '3'},
    {KeyWord::F4, "F4", '4'},
    {KeyWord::F5, "F5", '5'},
    {KeyWord::F6, "F6", '6'},
    {KeyWord::F7, "F7", '7'},
    {KeyWord::F8, "F8", '8'},
    {KeyWord::F9, "F9", '9'},
    {KeyWord::F10, "F10", '0'},
}};

// The key word of function key n, 1..10.
constexpr uint16_t function_key_word(int n) {
    return FUNCTION_KEYS[static_cast<std::size_t>(n - 1)].word;
}

// The function key whose key word is `word`; for any other key one with key
// word KeyWord::NONE, no name and no Alt digit.
constexpr FunctionKey function_key_of(uint16_t word) {
    for (const FunctionKey& k : FUNCTION_KEYS)
        if (k.word == word) return k;
    return FunctionKey{};
}

// The number of the function key whose key word is `word` (F2: 2); 0 for
// any other key.
constexpr uint16_t function_key_number(uint16_t word) {
    for (std::size_t i = 0; i < FUNCTION_KEYS.size(); ++i)
        if (FUNCTION_KEYS[i].word == word) return static_cast<uint16_t>(i + 1);
    return 0;
}

// The key word of the function key that Alt with character `ch` stands for
// ('1'..'9' F1..F9, '0' F10); KeyWord::NONE for any other character.
constexpr uint16_t function_key_for_alt_digit(uint32_t ch) {
    for (const FunctionKey& k : FUNCTION_KEYS)
        if (static_cast<uint32_t>(k.alt_digit) == ch) return k.word;
    return KeyWord::NONE;
}

static_assert(function_key_word(10) == KeyWord::F10);
static_assert(function_key_for_alt_digit('0') == KeyWord::F10 &&
              function_key_for_alt_digit('1') == KeyWord::F1);

// The key word a PC keyboard gives for a printable ASCII character (0x20..0x7E),
// its scan code in the high byte.
uint16_t key_word_for_char(char c);

}  // namespace orv
