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

}  // namespace
}  // namespace orv
