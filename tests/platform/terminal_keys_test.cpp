/*
 * Exercises the decoder that turns the bytes a terminal sends into PC key words, with the scan
 * code in the high byte and the character in the low one. Each decode looks only at the front of
 * the input and answers with a word and the number of bytes it used, 0 meaning that more must
 * arrive first. The second argument of decode settles that wait: with true, the bytes are taken as
 * they stand. Fixed tables cover the known sequences and the order of database strings, and a
 * random run checks that a caller looping over decode makes progress.
 */
#include "platform/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace orv {
namespace {

// The span only views the string's storage. A temporary made from a literal lasts until the end of
// the full expression, so the result may go straight into decode but must not be kept.
std::span<const uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// xterm-256color's own strings, as its terminfo entry gives them.
std::vector<KeyString> xterm_database() {
    // F2, F7 and the normal-mode arrows are left out, so the cases that expect them show what the
    // decoder knows without a database entry.
    return {{"\x1bOP", KeyWord::F1},
            {"\x1b[21~", KeyWord::F10},
            {"\x1bOA", KeyWord::UP},
            {"\x1bOM", KeyWord::KEYPAD_ENTER},
            {"\x7f", KeyWord::BACKSPACE}};
}

// One input and the answer expected for its first key. The word is compared only when length is
// not 0.
struct KeyCase {
    const char* why;
    std::string input;
    bool utf8;
    std::size_t length;  // 0: more bytes are awaited
    uint16_t word;
};

// Literals such as "\x1b" "1" are split because a hex escape takes every hex digit after it, and
// "\x1b1" would be read as one number. A length shorter than the input leaves the rest for the
// next decode: "\x1b[200~x" has seven bytes, six are swallowed and the x remains.
TEST(TerminalKeys, SequencesBecomeKeyWords) {
    // clang-format off
    const std::vector<KeyCase> cases = {
        {"database F1", "\x1bOP", true, 3, KeyWord::F1},
        {"database F10", "\x1b[21~", true, 5, KeyWord::F10},
        {"F2 in the vt220 form", "\x1b[12~", true, 5, KeyWord::F2},
        {"F7", "\x1b[18~", true, 5, KeyWord::F7},
        {"the Linux console's F3", "\x1b[[C", true, 4, KeyWord::F3},
        {"arrows, normal mode", "\x1b[D", true, 3, KeyWord::LEFT},
        {"arrows, application mode", "\x1bOC", true, 3, KeyWord::RIGHT},
        {"modified arrow has no PC meaning", "\x1b[1;5C", true, 6, KeyWord::NONE},
        {"keypad Enter as tmux sends it", "\x1bOM", true, 3, KeyWord::KEYPAD_ENTER},
        {"keypad 7 (Num Lock)", "\x1bOw", true, 3, 0x4737},
        {"keypad 0", "\x1bOp", true, 3, 0x5230},
        {"keypad minus", "\x1bOm", true, 3, 0x4A2D},
        {"Alt+1 as Esc 1", "\x1b" "1", true, 2, KeyWord::F1},
        {"Alt+0 as Esc 0", "\x1b" "0", true, 2, KeyWord::F10},
        {"Alt+a as Esc a: scan code 0x1E", "\x1b" "a", true, 2, 0x1E00},
        {"Alt+Shift+A the same key", "\x1b" "A", true, 2, 0x1E00},
        {"Alt+x", "\x1bx", true, 2, 0x2D00},
        {"Alt+- has its own word", "\x1b-", true, 2, 0x8200},
        {"Esc then Esc: the first alone", "\x1b\x1b", true, 1, KeyWord::ESC},
        {"Esc then Enter: the Esc alone", "\x1b\r", true, 1, KeyWord::ESC},
        {"8-bit meta Alt+1 in UTF-8 (U+00B1)", "\xc2\xb1", true, 2, KeyWord::F1},
        {"8-bit meta Alt+0 in UTF-8 (U+00B0)", "\xc2\xb0", true, 2, KeyWord::F10},
        {"U+00BA is no digit", "\xc2\xba", true, 2, KeyWord::NONE},
        {"8-bit meta Alt+9 without UTF-8", "\xb9", false, 1, KeyWord::F9},
        {"8-bit meta Alt+a without UTF-8", "\xe1", false, 1, 0x1E00},
        {"a Hebrew letter is no key", "\xd7\x90", true, 2, KeyWord::NONE},
        {"a broken UTF-8 sequence", "\xd7" "a", true, 1, KeyWord::NONE},
        {"Enter as CR", "\r", true, 1, KeyWord::ENTER},
        {"Enter as LF", "\n", true, 1, KeyWord::ENTER},
        {"Backspace as DEL", "\x7f", true, 1, KeyWord::BACKSPACE},
        {"Backspace as BS", "\b", true, 1, KeyWord::BACKSPACE},
        {"Tab has no PC meaning here", "\t", true, 1, KeyWord::NONE},
        {"a digit with its scan code", "7", true, 1, 0x0837},
        {"a letter", "x", true, 1, 0x2D78},
        {"only the first key is taken", "ab", true, 1, 0x1E61},
        {"Esc, wait for more", "\x1b", true, 0, 0},
        {"CSI unfinished, wait", "\x1b[2", true, 0, 0},
        {"SS3 unfinished, wait", "\x1bO", true, 0, 0},
        {"half a UTF-8 character, wait", "\xc2", true, 0, 0},
        {"unknown CSI swallowed whole", "\x1b[200~x", true, 6, KeyWord::NONE},
    };
    // clang-format on
    const KeyDecoder decoder(true, xterm_database());
    // Without UTF-8 a meta key is one byte with the top bit set: '9' is 0x39, so Alt+9 is 0xB9.
    // With UTF-8 the same code point needs two bytes, as U+00B1 does for Alt+1.
    const KeyDecoder eight_bit(false, xterm_database());
    for (const KeyCase& c : cases) {
        const DecodedKey k = (c.utf8 ? decoder : eight_bit).decode(bytes(c.input), false);
        EXPECT_EQ(k.length, c.length) << c.why;
        // While bytes are awaited there is no key yet, so the word carries no meaning.
        if (c.length != 0) {
            EXPECT_EQ(k.word, c.word) << c.why << std::hex << " got 0x" << k.word;
        }
    }
}

// What is left when nothing more arrives within the Esc delay.
TEST(TerminalKeys, IncompleteInputTakenAsItStands) {
    const KeyDecoder decoder(true, xterm_database());
    const struct {
        std::string input;
        std::size_t length;
        uint16_t word;
    } cases[] = {
        {"\x1b", 1, KeyWord::ESC},    {"\x1bO", 2, 0x1800},  // Alt+O
        {"\x1b[", 2, 0x1A00},                                // Alt+[
        {"\x1b[2", 3, KeyWord::NONE}, {"\xc2", 1, KeyWord::NONE},
    };
    for (const auto& c : cases) {
        // The same inputs give length 0 in the table above, where the flag is false. With true
        // each must use up at least a byte, even if no key comes of it.
        const DecodedKey k = decoder.decode(bytes(c.input), true);
        EXPECT_EQ(k.length, c.length) << c.input.size();
        EXPECT_EQ(k.word, c.word) << std::hex << k.word;
    }
}

// A database string that another begins with is not taken early; a single
// byte entry (kbs=^H) does not shadow the plain reading.
TEST(TerminalKeys, DatabaseStringsLongestFirst) {
    const KeyDecoder decoder(true,
                             {{"\x1b[1", KeyWord::F4}, {"\x1b[11~", KeyWord::F2}, {"\b", 0x1234}});
    // The shorter F4 string is listed first and also matches here. Taking it would give F4 and
    // leave "1~" behind as stray input.
    EXPECT_EQ(decoder.decode(bytes("\x1b[11~"), false).word, KeyWord::F2);
    EXPECT_EQ(decoder.decode(bytes("\b"), false).word, KeyWord::BACKSPACE);
    // Strings of one length keep the database's order: of two entries that
    // send the same string, the first is the key.
    const KeyDecoder same(true, {{"\x1b[5", KeyWord::F4},
                                 {"\x1bOH", 0x4700},
                                 {"\x1b[1;5A", KeyWord::F2},
                                 {"\x1bOH", 0x1234}});
    // The two entries for this string have a longer one between them, so putting longer strings
    // first must not disturb the order of equals. 0x1234 here would mean that the later entry won.
    EXPECT_EQ(same.decode(bytes("\x1bOH"), true).word, 0x4700);
    // A database entry comes before the built-in reading, which gives no key for a modified arrow
    // such as "\x1b[1;5C".
    EXPECT_EQ(same.decode(bytes("\x1b[1;5A"), true).word, KeyWord::F2);
}

TEST(TerminalKeys, AltDigitsAreFunctionKeys) {
    EXPECT_EQ(function_key_for_alt_digit('1'), KeyWord::F1);
    EXPECT_EQ(function_key_for_alt_digit('7'), KeyWord::F7);
    EXPECT_EQ(function_key_for_alt_digit('9'), KeyWord::F9);
    EXPECT_EQ(function_key_for_alt_digit('0'), KeyWord::F10);
    // '/' and ':' are the ASCII neighbours of '0' and '9', so a range check that is off by one at
    // either end fails here.
    for (uint32_t c : {uint32_t{'a'}, uint32_t{'/'}, uint32_t{':'}, uint32_t{27}}) {
        EXPECT_EQ(function_key_for_alt_digit(c), KeyWord::NONE) << c;
    }
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// Any bytes at all: every decode of complete input takes at least one byte
// and never more than there are, so the key wait always moves on.
TEST(TerminalKeys, ArbitraryBytesAlwaysMoveOn) {
    // The fixed seed gives the same bytes on every execution, so the run and position in a failure
    // message are enough to find the input again. The second mode carries on with the generator
    // and sees other bytes.
    std::mt19937 rng(11);
    // Bytes that begin sequences, more often than chance would give them.
    constexpr std::array<uint8_t, 8> STARTS = {0x1B, '[', 'O', '1', ';', '~', 0xC2, 0xE0};
    for (bool utf8 : {true, false}) {
        const KeyDecoder decoder(utf8, xterm_database());
        for (int run = 0; run < 20000; ++run) {
            std::vector<uint8_t> input(1 + rng() % 12);
            for (uint8_t& b : input)
                b = rng() % 2 == 0 ? STARTS[rng() % STARTS.size()] : static_cast<uint8_t>(rng());
            std::size_t at = 0;
            while (at < input.size()) {
                const std::span<const uint8_t> rest(input.data() + at, input.size() - at);
                const DecodedKey partial = decoder.decode(rest, false);
                ASSERT_LE(partial.length, rest.size());
                // This is what a caller does: ask first, and when more is awaited but nothing
                // comes, decode the same bytes again as final.
                const DecodedKey k = partial.length == 0 ? decoder.decode(rest, true) : partial;
                // ASSERT leaves the test at once. With EXPECT, a length of 0 would keep the loop
                // at the same position forever.
                ASSERT_GE(k.length, 1u) << "run " << run << " at " << at;
                ASSERT_LE(k.length, rest.size()) << "run " << run << " at " << at;
                at += k.length;
            }
        }
    }
}

}  // namespace
}  // namespace orv
