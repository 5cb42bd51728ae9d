// Key words as the PC keyboard service hands them out: scan code in the high
// byte, character in the low byte.
#pragma once

#include <cstdint>

namespace orv {

inline constexpr uint16_t KEYWORD_F1 = 0x3B00;
inline constexpr uint16_t KEYWORD_F2 = 0x3C00;
inline constexpr uint16_t KEYWORD_F3 = 0x3D00;
inline constexpr uint16_t KEYWORD_F4 = 0x3E00;
inline constexpr uint16_t KEYWORD_F5 = 0x3F00;
inline constexpr uint16_t KEYWORD_F6 = 0x4000;
inline constexpr uint16_t KEYWORD_F7 = 0x4100;
inline constexpr uint16_t KEYWORD_F8 = 0x4200;
inline constexpr uint16_t KEYWORD_F9 = 0x4300;
inline constexpr uint16_t KEYWORD_F10 = 0x4400;
inline constexpr uint16_t KEYWORD_UP = 0x4800;
inline constexpr uint16_t KEYWORD_DOWN = 0x5000;
inline constexpr uint16_t KEYWORD_LEFT = 0x4B00;
inline constexpr uint16_t KEYWORD_RIGHT = 0x4D00;
inline constexpr uint16_t KEYWORD_ENTER = 0x1C0D;
inline constexpr uint16_t KEYWORD_ESC = 0x011B;
inline constexpr uint16_t KEYWORD_BACKSPACE = 0x0E08;
// A key with no PC meaning: nothing dispatches it.
inline constexpr uint16_t KEYWORD_NONE = 0x0000;

// The key word a PC keyboard gives for a printable ASCII character (0x20..0x7E),
// its scan code in the high byte.
uint16_t key_word_for_char(char c);

}  // namespace orv
