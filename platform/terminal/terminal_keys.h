// What a terminal sends for a key, turned into the PC key word: the terminal
// database's key strings first, then the CSI and SS3 forms that terminals and
// multiplexers send whatever their entry says, Esc before a key as Alt,
// 8-bit meta digits, and plain characters. Pure, tested without a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orv {

// A key string of the terminal database and the key word it stands for.
struct KeyString {
    std::string bytes;
    uint16_t word = 0;
};

// The key strings of the current terminal database entry that the decoder
// knows (F1..F12, arrows, keypad Enter, Backspace, Home, End, Insert,
// Delete, Page Up, Page Down). Needs a terminal set up (setupterm).
std::vector<KeyString> database_key_strings();

// One key found at the start of the input: `length` bytes make it, `word`
// is its key word (KeyWord::NONE for keys with no PC meaning). Length 0: the
// bytes so far begin a longer key; wait for more or decode them as complete.
struct DecodedKey {
    std::size_t length = 0;
    uint16_t word = 0;
};

class KeyDecoder {
public:
    // utf8: the locale's encoding is UTF-8 (else bytes 0x80..0xFF are 8-bit
    // meta characters). database: the terminal's own key strings.
    KeyDecoder(bool utf8, std::vector<KeyString> database);

    // The first key in `input` (not empty). With `complete` false a prefix of
    // a longer key gives length 0; with it true (nothing more arrived within
    // the Esc delay) the bytes are taken as they stand: a lone Esc is Esc.
    DecodedKey decode(std::span<const uint8_t> input, bool complete) const;

private:
    bool utf8_;
    std::vector<KeyString> database_;
};

// The PC's Alt key word for Alt with printable ASCII character `c` other
// than a digit: the key's scan code in the high byte and 0 in the low
// (Alt+A 0x1E00), Alt+- 0x8200, Alt+= 0x8300; KeyWord::NONE outside
// 0x20..0x7E.
uint16_t alt_key_word(char c);

}  // namespace orv
