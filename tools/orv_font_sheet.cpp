// Prints a screen font as text art for review: each glyph as 14 lines of 'X'
// (lit) and '.' (dark), eight glyphs side by side under their code points.
//
//   orv_font_sheet rom|hebrew [FIRST [LAST]]
//
// FIRST and LAST are code points in hexadecimal (default 00 and FF).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/rom_font.h"
#include "shell/hebrew_font.h"

namespace {

constexpr int GLYPHS_PER_LINE = 8;

// The code point written in hexadecimal (one or two digits), or -1.
int parse_code_point(std::string_view text) {
    if (text.empty() || text.size() > 2) return -1;
    int value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

void print_sheet(const orv::FontTable& font, int first, int last) {
    for (int start = first; start <= last; start += GLYPHS_PER_LINE) {
        const int end = std::min(last, start + GLYPHS_PER_LINE - 1);
        std::string line;
        for (int code = start; code <= end; ++code) {
            constexpr std::string_view HEX = "0123456789ABCDEF";
            line += HEX[static_cast<std::size_t>(code / 16)];
            line += HEX[static_cast<std::size_t>(code % 16)];
            line += "        ";
        }
        std::printf("%s\n", line.c_str());
        for (std::size_t row = 0; row < orv::FONT_HEIGHT; ++row) {
            line.clear();
            for (int code = start; code <= end; ++code) {
                const uint8_t bits = font[static_cast<std::size_t>(code) * orv::FONT_HEIGHT + row];
                for (int bit = 7; bit >= 0; --bit) line += ((bits >> bit) & 1) ? 'X' : '.';
                line += "  ";
            }
            std::printf("%s\n", line.c_str());
        }
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view which = argc > 1 ? argv[1] : "";
    const orv::FontTable* font = which == "rom"      ? &orv::ROM_FONT
                                 : which == "hebrew" ? &orv::HEBREW_FONT
                                                     : nullptr;
    const int first = argc > 2 ? parse_code_point(argv[2]) : 0x00;
    const int last = argc > 3 ? parse_code_point(argv[3]) : (argc > 2 ? first : 0xFF);
    if (font == nullptr || argc > 4 || first < 0 || last < first) {
        std::fprintf(stderr, "usage: orv_font_sheet rom|hebrew [FIRST [LAST]] (hex code points)\n");
        return EXIT_FAILURE;
    }
    print_sheet(*font, first, last);
    return EXIT_SUCCESS;
}
