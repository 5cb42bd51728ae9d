// The terminal database's strings as the backend uses them: the padding of
// the delay syntax removed, everything else kept byte for byte.
#include "platform/terminal/terminal_database.h"

#include <gtest/gtest.h>
#include <term.h>

#include <ostream>
#include <string>

namespace orv {
namespace {

struct PaddingCase {
    const char* entry;
    const char* sent;
    const char* why;
};

std::ostream& operator<<(std::ostream& os, const PaddingCase& c) {
    return os << c.why;
}

class Padding : public ::testing::TestWithParam<PaddingCase> {};

TEST_P(Padding, IsRemovedAndNothingElse) {
    EXPECT_EQ(without_padding(GetParam().entry), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Padding,
    ::testing::Values(
        PaddingCase{"\x1b[H\x1b[2J$<50>", "\x1b[H\x1b[2J", "a delay at the end"},
        PaddingCase{"$<5>\x1b[%i%p1%d;%p2%dH", "\x1b[%i%p1%d;%p2%dH", "at the start of cup"},
        PaddingCase{"\x1b[K$<3*>x$<2.5/>y$<.5*/>", "\x1b[Kxy", "fractions and both flags"},
        PaddingCase{"a$<1>$<2>b", "ab", "two delays side by side"},
        PaddingCase{"\x1b[?5h$<100/>\x1b[?5l", "\x1b[?5h\x1b[?5l", "the flash's pause"},
        PaddingCase{"cost $<x> or $<>", "cost $<x> or $<>", "no digits: no delay"},
        PaddingCase{"$<5", "$<5", "not closed"},
        PaddingCase{"$$<5>", "$", "a dollar before a delay stays"},
        PaddingCase{"$<5*x>", "$<5*x>", "a stray character in the delay"},
        PaddingCase{"\x1b[1m", "\x1b[1m", "nothing to remove"}, PaddingCase{"", "", "empty"}));

// Through the database itself: vt100's entry pads its clear, cup and el, and
// lacks a capability such as setaf.
TEST(TerminalDatabase, StringsComeWithoutTheirPadding) {
    int error = 0;
    if (setupterm("vt100", -1, &error) != 0) GTEST_SKIP() << "no vt100 entry in the database";
    const char* raw = tigetstr("clear");
    ASSERT_NE(raw, nullptr);
    ASSERT_NE(std::string(raw).find("$<"), std::string::npos) << "vt100's clear is not padded";
    EXPECT_EQ(terminal_string("clear"), "\x1b[H\x1b[J");
    EXPECT_EQ(terminal_string("setaf"), "");
    EXPECT_EQ(terminal_string("not-a-capability"), "");
    del_curterm(cur_term);
}

struct ParameterCase {
    const char* cap;
    bool string;
    const char* why;
};

std::ostream& operator<<(std::ostream& os, const ParameterCase& c) {
    return os << c.why;
}

class Parameters : public ::testing::TestWithParam<ParameterCase> {};

// A capability that would make the terminal library read a number as a
// string is found, in every form the library accepts; numeric ones and
// look-alike text are not.
TEST_P(Parameters, StringParametersAreFound) {
    EXPECT_EQ(takes_string_parameter(GetParam().cap), GetParam().string);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Parameters,
    ::testing::Values(ParameterCase{"\x1b[%i%p1%d;%p2%dH", false, "xterm's cup"},
                      ParameterCase{"%p1%s%p2%s", true, "cup of two strings"},
                      ParameterCase{"\x1b[38;5;%p1%sm", true, "setaf of a string"},
                      ParameterCase{"\x1b[48;5;%p1%l%dm", true, "a string's length"},
                      ParameterCase{"%p1%:-10s", true, "a printf form with flags"},
                      ParameterCase{"%p1%.3s", true, "a precision"},
                      ParameterCase{"100%%s", false, "a literal percent before s"},
                      ParameterCase{"%p1%'s'%=%t;%;", false, "the character constant 's'"},
                      ParameterCase{"%p1%{115}%=%ts%;", false, "a number constant, then a plain s"},
                      ParameterCase{
                          "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",
                          false, "xterm-256color's setaf"},
                      ParameterCase{"%p1%c", false, "a character from a number"},
                      ParameterCase{"%", false, "a percent at the end"}));

}  // namespace
}  // namespace orv
