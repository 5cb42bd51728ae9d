/*
 * Checks the translation of PC bytes to Unicode and of Unicode to UTF-8. Bytes that are ordinary
 * characters are compared with the C library's iconv, while symbols, blanks, box drawing and
 * Hebrew letters are compared with fixed values. Code pages 437 and 862 are mostly run through the
 * same loops, as they differ in the bytes 0x80 to 0x9A alone.
 */
#include "platform/code_pages.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <cstring>
#include <string>

namespace orv {
namespace {

// What the C library's converter gives for one byte of `charset`, or 0 when
// it has no mapping. An oracle independent of our tables for the bytes that
// are characters in every rendering (the converter takes 0x01..0x1F and 0x7F
// as controls, which the PC draws as symbols).
char32_t iconv_char(const char* charset, uint8_t byte) {
    // Naming the byte order keeps iconv from putting a byte order mark before the character, which
    // would break the four-byte check below.
    iconv_t cd = iconv_open("UTF-32LE", charset);
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
    char in[1] = {static_cast<char>(byte)};
    std::array<unsigned char, 8> out{};
    char* in_ptr = in;
    char* out_ptr = reinterpret_cast<char*>(out.data());
    std::size_t in_left = 1;
    std::size_t out_left = out.size();
    // iconv moves the pointers and lowers the counts as it goes, so a single character leaves 4 of
    // the 8 output bytes unused. Any other remainder is treated as no mapping.
    const std::size_t done = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1) || out_left != out.size() - 4) return 0;
    // Lowest byte first: D0 05 00 00 gives 0x05D0.
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

TEST(CodePages, MatchTheSystemConverterOnPrintableBytes) {
    for (const auto& [cp, charset] :
         {std::pair{CodePage::cp437, "IBM437"}, std::pair{CodePage::cp862, "IBM862"}}) {
        // A zero can mean a missing converter as well as an unmapped byte, so a letter that must
        // convert is tried first. The assertion ends the test here instead of failing on byte
        // after byte.
        ASSERT_NE(iconv_char(charset, 'A'), 0u) << charset << " converter missing";
        // 0xFF is left out because code_page_char turns it into a plain space, while iconv gives a
        // no-break space.
        for (unsigned b = 0x20; b <= 0xFE; ++b) {
            if (b == 0x7F) continue;
            EXPECT_EQ(code_page_char(cp, static_cast<uint8_t>(b)),
                      iconv_char(charset, static_cast<uint8_t>(b)))
                << charset << " byte 0x" << std::hex << b;
        }
    }
}

TEST(CodePages, NeverProduceAControlCharacter) {
    for (CodePage cp : {CodePage::cp437, CodePage::cp862}) {
        // The counter is wider than a byte: a uint8_t would wrap from 0xFF to 0 and the loop would
        // not end.
        for (unsigned b = 0; b <= 0xFF; ++b) {
            const char32_t c = code_page_char(cp, static_cast<uint8_t>(b));
            EXPECT_FALSE(c < 0x20 || (c >= 0x7F && c < 0xA0)) << "byte 0x" << std::hex << b;
        }
    }
}

TEST(CodePages, PcSymbolsAndBlanks) {
    for (CodePage cp : {CodePage::cp437, CodePage::cp862}) {
        EXPECT_EQ(code_page_char(cp, 0x00), U' ');
        EXPECT_EQ(code_page_char(cp, 0xFF), U' ');
        EXPECT_EQ(code_page_char(cp, 0x01), U'\u263A');  // smiling face
        EXPECT_EQ(code_page_char(cp, 0x0D), U'\u266A');  // note, not a carriage return
        EXPECT_EQ(code_page_char(cp, 0x1B), U'\u2190');  // left arrow, not Esc
        EXPECT_EQ(code_page_char(cp, 0x7F), U'\u2302');  // house
    }
}

TEST(CodePages, WindowBorderAndFrameAreBoxDrawing) {
    const std::string expected = "╔═╗║╚╝─│┬┼░";
    std::string got;
    for (uint8_t b : {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC, 0xC4, 0xB3, 0xC2, 0xC5, 0xB0}) {
        append_utf8(got, code_page_char(CodePage::cp437, b));
    }
    EXPECT_EQ(got, expected);
}

TEST(CodePages, HebrewLettersOnlyInCodePage862) {
    EXPECT_EQ(code_page_char(CodePage::cp862, 0x80), U'\u05D0');  // alef
    EXPECT_EQ(code_page_char(CodePage::cp862, 0x99), U'\u05E9');  // shin
    EXPECT_EQ(code_page_char(CodePage::cp862, 0x9A), U'\u05EA');  // tav
    EXPECT_EQ(code_page_char(CodePage::cp862, 0x9B), U'\u00A2');  // the rest as 437
    // Outside 0x80 to 0x9A both pages must agree, and page 437 must have nothing from the Hebrew
    // block.
    for (unsigned b = 0; b <= 0xFF; ++b) {
        const char32_t c = code_page_char(CodePage::cp437, static_cast<uint8_t>(b));
        EXPECT_FALSE(c >= 0x0590 && c <= 0x05FF) << "437 byte 0x" << std::hex << b;
        if (b < 0x80 || b > 0x9A) {
            EXPECT_EQ(code_page_char(CodePage::cp862, static_cast<uint8_t>(b)), c);
        }
    }
}

TEST(Utf8, EncodesEachLengthAndReplacesNonCharacters) {
    const std::array<std::pair<char32_t, std::string>, 7> cases = {{
        {U'A', "A"},
        {U'\u00E9', "\xC3\xA9"},
        {U'\u2550', "\xE2\x95\x90"},
        {U'\u05D0', "\xD7\x90"},
        {U'\U0001F600', "\xF0\x9F\x98\x80"},
        {static_cast<char32_t>(0xD800), "\xEF\xBF\xBD"},
        {static_cast<char32_t>(0x110000), "\xEF\xBF\xBD"},
    }};
    for (const auto& [c, bytes] : cases) {
        // Starting from a non-empty string shows that the bytes are appended. A surrogate and a
        // value past U+10FFFF both come out as U+FFFD, EF BF BD.
        std::string out = "x";
        append_utf8(out, c);
        EXPECT_EQ(out, "x" + bytes) << "U+" << std::hex << static_cast<uint32_t>(c);
    }
}

}  // namespace
}  // namespace orv
