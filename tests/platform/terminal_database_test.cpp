// The terminal database's strings as the backend uses them: the padding of
// the delay syntax removed, everything else kept byte for byte.
#include "platform/terminal/terminal_database.h"

#include <gtest/gtest.h>
#include <term.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The expansion made here against the terminal library's own, for strings
// that use each operation the expansion knows, with parameters that take
// every branch. A string it declines is left to the library (and checked
// to be declined without a trace in the output).
TEST(NumericExpansion, EqualsTheLibraryOnEachOperation) {
    const char* const caps[] = {
        "\x1b[%i%p1%d;%p2%dH",
        "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m",
        "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m",
        "\x1b[38;2;%p1%{65536}%/%d;%p1%{256}%/%{255}%&%d;%p1%{255}%&%dm",
        "\x1b=%p1%' '%+%c%p2%' '%+%c",
        "%p1%p2%*%d/%p1%p2%-%d/%p2%p1%m%d/%p1%p2%|%d/%p1%p2%^%d",
        "%?%p1%p2%>%t>%e%p1%p2%=%t=%e<%;",
        "%?%p1%{3}%>%t%?%p2%{5}%<%tA%eB%;%eC%;!",
        "%p1%!%d%p1%~%d%p1%p2%A%d%p1%p2%O%d",
        "%p2%d,%p1%d%%",
        "%p1%{10}%/%{16}%*%p1%{10}%m%+%c",
        "\x1b[%p1%dX%p3%d",
        "%p1%{0}%/%d",
        "%p1%5d",
        "%p1%Pa%ga%d",
        "\x1b[%d;%dH",
        "%p1%c",
    };
    int error = 0;
    if (setupterm("vt100", -1, &error) != 0) GTEST_SKIP() << "no vt100 entry in the database";
    const std::pair<int, int> params[] = {{0, 0},  {1, 2},  {2, 1},   {7, 7},     {8, 0},
                                          {15, 4}, {16, 9}, {24, 79}, {255, 100}, {0x123456, 3}};
    int answered = 0;
    for (const char* cap : caps) {
        for (const auto& [a, b] : params) {
            std::string ours = "before";
            if (!expand_numeric(cap, a, b, ours)) {
                EXPECT_EQ(ours, "before") << cap;
                continue;
            }
            ++answered;
            const char* theirs = tiparm(cap, a, b);
            ASSERT_NE(theirs, nullptr) << cap;
            EXPECT_EQ(ours, "before" + std::string(theirs)) << cap << " " << a << "," << b;
        }
    }
    // The first eleven strings are answered for every pair but the %c of 0.
    EXPECT_GE(answered, 105);
    std::string out;
    EXPECT_FALSE(expand_numeric("%p1%{0}%/%d", 4, 0, out));
    EXPECT_FALSE(expand_numeric("%p1%5d", 4, 0, out));
    EXPECT_FALSE(expand_numeric("\x1b[%d;%dH", 4, 0, out));
    EXPECT_FALSE(expand_numeric("%p1%c", 0, 0, out));
    EXPECT_FALSE(expand_numeric("\x1b[%p1%dX%p3%d", 4, 0, out));
    EXPECT_EQ(out, "");
    del_curterm(cur_term);
}

// The names of the entries of the database installed here, each once.
std::vector<std::string> database_entries() {
    std::vector<std::string> entries;
    for (const char* dir : {"/usr/share/terminfo", "/lib/terminfo", "/etc/terminfo"}) {
        std::error_code ec;
        for (const auto& sub : std::filesystem::directory_iterator(dir, ec)) {
            std::error_code ec2;
            for (const auto& f : std::filesystem::directory_iterator(sub.path(), ec2))
                entries.push_back(f.path().filename().string());
        }
    }
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

// Every parameterised string the painter sends, in every entry of the
// database installed here: where the expansion made here answers, it
// answers as the library does.
TEST(NumericExpansion, EqualsTheLibraryAcrossTheDatabase) {
    const std::vector<std::string> entries = database_entries();
    if (entries.empty()) GTEST_SKIP() << "no terminal database directory found";
    std::set<std::string> seen;
    int answered = 0;
    int compared = 0;
    const char* const names[] = {"cup", "hpa", "vpa", "cuf", "cub", "cuu", "cud", "setaf", "setab"};
    for (const std::string& entry : entries) {
        int error = 0;
        if (setupterm(entry.c_str(), -1, &error) != 0) {
            // A failed set-up may still have made a terminal: free it.
            if (cur_term != nullptr) del_curterm(cur_term);
            continue;
        }
        for (const char* name : names) {
            const std::string cap = terminal_string(name);
            if (cap.empty() || takes_string_parameter(cap) || !seen.insert(cap).second) continue;
            const bool colour = name[0] == 's';
            const std::vector<std::pair<int, int>> params =
                colour ? std::vector<std::pair<int, int>>{{0, 0},   {1, 0},   {7, 0},       {8, 0},
                                                          {9, 0},   {15, 0},  {16, 0},      {88, 0},
                                                          {231, 0}, {255, 0}, {0x8000AA, 0}}
                       : std::vector<std::pair<int, int>>{{0, 0},  {1, 1},  {9, 9},   {10, 10},
                                                          {24, 0}, {0, 79}, {24, 79}, {25, 80}};
            for (const auto& [a, b] : params) {
                std::string ours;
                if (!expand_numeric(cap, a, b, ours)) continue;
                ++answered;
                const char* theirs = tiparm(cap.c_str(), a, b);
                if (theirs == nullptr) continue;
                ++compared;
                EXPECT_EQ(ours, theirs) << entry << " " << name << " " << a << "," << b;
            }
        }
        del_curterm(cur_term);
    }
    // Hundreds of distinct strings are in a full database; the ANSI ones are
    // all answered here.
    EXPECT_GT(compared, 500) << compared << " compared, " << entries.size() << " entries, "
                             << seen.size() << " strings";
    EXPECT_EQ(answered, compared);
}

// The colour count and the RGB flag read from the loaded entry, for every
// entry of the database: as the library's lookups by name give them, the
// direct-colour entries' counts beyond a short included.
TEST(TerminalDatabase, ColoursAndExtendedFlagsEqualTheLibraryAcrossTheDatabase) {
    const std::vector<std::string> entries = database_entries();
    if (entries.empty()) GTEST_SKIP() << "no terminal database directory found";
    int loaded = 0;
    int large = 0;
    int flagged = 0;
    for (const std::string& entry : entries) {
        int error = 0;
        if (setupterm(entry.c_str(), -1, &error) != 0) {
            if (cur_term != nullptr) del_curterm(cur_term);
            continue;
        }
        ++loaded;
        EXPECT_EQ(database_colours(), tigetnum("colors")) << entry;
        if (tigetnum("colors") > 32767) ++large;
        // RGB and the extended booleans that many entries set or leave out;
        // "am" is a standard one, which the extended names never hold.
        for (const char* name : {"RGB", "AX", "XT", "Tc", "am"}) {
            const bool theirs = std::string_view(name) != "am" && tigetflag(name) == 1;
            EXPECT_EQ(database_extended_flag(name), theirs) << entry << " " << name;
            flagged += theirs ? 1 : 0;
        }
        del_curterm(cur_term);
    }
    EXPECT_GT(loaded, 100) << "too few entries loaded to say anything";
    if (std::binary_search(entries.begin(), entries.end(), "xterm-direct")) {
        EXPECT_GT(large, 0) << "xterm-direct's colour count is within a short";
    }
    EXPECT_GT(flagged, 0) << "no entry sets an extended flag";
}

}  // namespace
}  // namespace orv
