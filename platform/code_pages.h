// The characters a code page 437 or 862 byte shows as, for backends that
// display the emulated screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/video_adapter.h"

namespace orv {

// Unicode character shown for byte `b`: 0x00 and 0xFF as a blank, 0x01..0x1F
// and 0x7F as the PC's symbols; code page 862 differs from 437 only in
// 0x80..0x9A (the Hebrew letters).
char32_t code_page_char(CodePage cp, uint8_t b);
// The same for all 256 bytes of `cp`, by byte.
const std::array<char32_t, 256>& code_page_chars(CodePage cp);

// Appends the UTF-8 form of `c` to `out`.
void append_utf8(std::string& out, char32_t c);

}  // namespace orv
