// The command line: what each argument list prints and decides.
#include "shell/switches.h"

#include <ostream>
#include <string>
#include <vector>

#include "shell_run.h"
#include "tests/fuzz/switch_outcome.h"

namespace orv {
namespace {

// The texts the switches print, as the switches' own rules give them (shared
// with the switches fuzzer).
using fuzzing::expected_console;
using fuzzing::SwitchResult;
// The tests below compare the whole console output with these strings, so one extra character or a
// missing line end is a failure.
const std::string HELP = expected_console(SwitchResult::help);
const std::string ILLEGAL_OPTION = expected_console(SwitchResult::illegal_option);
const std::string ILLEGAL_L = expected_console(SwitchResult::illegal_l);
const std::string ILLEGAL_S = expected_console(SwitchResult::illegal_s);
const std::string ILLEGAL_SWITCH = expected_console(SwitchResult::illegal_switch);

// Argument lists that end the program before anything is drawn.
struct EndingCase {
    std::vector<std::string> args;
    std::string output;
    // Most rows rely on this default. Only the double-dash words --help and --version set 0, so -h
    // and --help print the same text but end with different statuses.
    int status = 1;
};
// Each argument is quoted so that an empty one can be seen: {""} prints as args { '' }, while an
// empty list prints as args { }.
std::ostream& operator<<(std::ostream& os, const EndingCase& c) {
    os << "args {";
    for (const auto& a : c.args) os << " '" << a << "'";
    return os << " }";
}

class SwitchesThatEnd : public ::testing::TestWithParam<EndingCase> {};

// Goes through run_program instead of the parser alone, so it covers the decision, the printing
// and the exit status together. The views point into the test parameter, which outlives the call.
TEST_P(SwitchesThatEnd, PrintExactlyTheirTextAndEndWithTheirStatus) {
    const EndingCase& c = GetParam();
    HeadlessBackend backend({2024, 10, 3}, {});
    Program program(backend);
    std::vector<std::string_view> args(c.args.begin(), c.args.end());
    EXPECT_EQ(run_program(program, args), c.status);
    EXPECT_EQ(backend.console(), c.output);
    // Nothing was put on the screen: the display was never taken.
    EXPECT_FALSE(backend.begun());
    EXPECT_EQ(backend.presents(), 0);
}

// An argument without a leading dash is an illegal option, which covers "/h" and the empty string.
// After the dash one letter of either case decides, so -help is -h, while l and s need a valid
// second letter. The double-dash words must match exactly: --HELP falls back to the letter rule,
// where a second dash is no known switch. Valid switches do not stop the walk, so -h is still
// found in front of -u -b -lh.
INSTANTIATE_TEST_SUITE_P(
    Table, SwitchesThatEnd,
    ::testing::Values(
        EndingCase{{"-h"}, HELP}, EndingCase{{"-H"}, HELP}, EndingCase{{"-help"}, HELP},
        EndingCase{{"x"}, ILLEGAL_OPTION}, EndingCase{{""}, ILLEGAL_OPTION},
        EndingCase{{"/h"}, ILLEGAL_OPTION}, EndingCase{{"-"}, ILLEGAL_SWITCH},
        EndingCase{{"-x"}, ILLEGAL_SWITCH}, EndingCase{{"-e"}, ILLEGAL_SWITCH},
        EndingCase{{"-l"}, ILLEGAL_L}, EndingCase{{"-lx"}, ILLEGAL_L},
        EndingCase{{"-L"}, ILLEGAL_L}, EndingCase{{"-s"}, ILLEGAL_S},
        EndingCase{{"-sx"}, ILLEGAL_S}, EndingCase{{"-Sh"}, ILLEGAL_S},
        // Visited last to first: the last argument is met first.
        EndingCase{{"-x", "-h"}, HELP}, EndingCase{{"-h", "-x"}, ILLEGAL_SWITCH},
        EndingCase{{"x", "-h"}, HELP}, EndingCase{{"-h", "x"}, ILLEGAL_OPTION},
        EndingCase{{"-l", "-s"}, ILLEGAL_S}, EndingCase{{"-s", "-l"}, ILLEGAL_L},
        EndingCase{{"-u", "-b", "-lh", "-h"}, HELP}, EndingCase{{"-h", "-u", "-b", "-lh"}, HELP},
        // Arguments before the help are never looked at, valid or not.
        EndingCase{{"junk", "-l", "-h"}, HELP},
        // --help and --version as every Linux program takes them:
        // whole words, met in the same order, status 0.
        EndingCase{{"--help"}, HELP, 0}, EndingCase{{"--version"}, "orv " ORV_VERSION_TEXT "\n", 0},
        EndingCase{{"-x", "--help"}, HELP, 0}, EndingCase{{"--help", "-x"}, ILLEGAL_SWITCH},
        EndingCase{{"-u", "--version"}, "orv " ORV_VERSION_TEXT "\n", 0},
        EndingCase{{"--HELP"}, ILLEGAL_SWITCH}, EndingCase{{"--help=x"}, ILLEGAL_SWITCH},
        EndingCase{{"--versio"}, ILLEGAL_SWITCH}));

TEST(Switches, IllegalOptionGoesOutOneCharacterAtATimeWithNothingAdded) {
    // Keeps each console_write as an entry of its own. A backend that joined the output could not
    // tell sixteen writes of one character from a single write of the whole text. The other
    // overrides are there because the interface demands them.
    struct Recorder final : Backend {
        std::vector<std::string> writes;
        bool begin(std::string&) override { return true; }
        void end() override {}
        void present(const Screen&, const VideoAdapter&) override {}
        uint16_t read_key(const Screen&, const VideoAdapter&) override { throw EndOfRun{}; }
        void tone(int16_t, int16_t) override {}
        LocalDate local_date() override { return {2024, 10, 3}; }
        // Copies the bytes, as the view need not stay valid after the call.
        void console_write(std::string_view b) override { writes.emplace_back(b); }
    } rec;
    write_switch_output(rec, SwitchAction::illegal_option);
    const std::vector<std::string> each = {"I", "l", "l", "e", "g", "a", "l", " ",
                                           "o", "p", "t", "i", "o", "n", ".", "\n"};
    EXPECT_EQ(rec.writes, each);
}

// Argument lists that run: the settings they give.
struct RunCase {
    std::vector<std::string> args;
    Language language;
    // 1 is the default and what -sd gives; -sb gives 0.
    int16_t direct_video;
    bool skip_intro;
    bool black_and_white;
};
std::ostream& operator<<(std::ostream& os, const RunCase& c) {
    os << "args {";
    for (const auto& a : c.args) os << " '" << a << "'";
    return os << " }";
}

class SwitchesThatRun : public ::testing::TestWithParam<RunCase> {};

// Calls the parser directly, with no backend or program. The action is asserted first because the
// settings matter only for a run.
TEST_P(SwitchesThatRun, GiveTheirSettings) {
    const RunCase& c = GetParam();
    std::vector<std::string_view> args(c.args.begin(), c.args.end());
    const SwitchOutcome out = parse_switches(args);
    ASSERT_EQ(out.action, SwitchAction::run);
    EXPECT_EQ(out.settings.language, c.language);
    EXPECT_EQ(out.settings.direct_video, c.direct_video);
    EXPECT_EQ(out.settings.skip_intro, c.skip_intro);
    EXPECT_EQ(out.settings.black_and_white, c.black_and_white);
}

constexpr Language EN = Language::english;
constexpr Language HE = Language::hebrew;

// Arguments are visited last to first and each overwrites what was set before: for -lh -le,
// English is set first and then replaced by Hebrew. Letters after the deciding one are ignored, so
// -lhebrew equals -lh and -bw equals -b.
INSTANTIATE_TEST_SUITE_P(
    Table, SwitchesThatRun,
    ::testing::Values(RunCase{{}, EN, 1, false, false}, RunCase{{"-lh"}, HE, 1, false, false},
                      RunCase{{"-LH"}, HE, 1, false, false}, RunCase{{"-lhx"}, HE, 1, false, false},
                      RunCase{{"-lhebrew"}, HE, 1, false, false},
                      // The earlier of two contradicting switches wins.
                      RunCase{{"-lh", "-le"}, HE, 1, false, false},
                      RunCase{{"-le", "-lh"}, EN, 1, false, false},
                      RunCase{{"-sb"}, EN, 0, false, false}, RunCase{{"-SB"}, EN, 0, false, false},
                      RunCase{{"-sb", "-sd"}, EN, 0, false, false},
                      RunCase{{"-sd", "-sb"}, EN, 1, false, false},
                      RunCase{{"-u"}, EN, 1, true, false}, RunCase{{"-U"}, EN, 1, true, false},
                      RunCase{{"-ux"}, EN, 1, true, false}, RunCase{{"-b"}, EN, 1, false, true},
                      RunCase{{"-bw"}, EN, 1, false, true},
                      RunCase{{"-u", "-b", "-lh", "-sb"}, HE, 0, true, true}));

// A normal end gives 1, like -h and unlike --help, so a caller cannot take 1 as a sign of failure.
TEST(Switches, NormalExitWithF10HasTheSameStatusAsHelp) {
    auto r = test_support::run_keys({2024, 10, 3}, "F10", {"-u"});
    EXPECT_EQ(r->status, 1);
    EXPECT_TRUE(r->backend.ended());
    EXPECT_EQ(r->backend.console(), "");
}

// The failure has to come before the first key is read or the first screen shown, and the reason
// must remain in why() after run_program returns, for the caller to print.
TEST(Switches, WindowLayerThatCannotStartEndsWithStatusOneHavingDrawnNothing) {
    HeadlessBackend backend({2024, 10, 3}, {});
    backend.set_begin_fails(true);
    Program program(backend);
    std::vector<std::string_view> args = {"-u"};
    EXPECT_EQ(run_program(program, args), 1);
    EXPECT_EQ(backend.presents(), 0);
    EXPECT_EQ(backend.keys_read(), 0u);
    // main prints this on standard error.
    EXPECT_FALSE(program.platform.windows.why().empty());
}

TEST(Switches, RandomArgumentListsAlwaysGiveOneOfTheOutcomes) {
    // Fuzz-lite: any argv ends in a run or one of the five printed outcomes,
    // with status 1 and the printed text exactly one of the known ones.
    const std::vector<std::string> outputs = {HELP, ILLEGAL_OPTION, ILLEGAL_L, ILLEGAL_S,
                                              ILLEGAL_SWITCH};
    // Mixes the switch letters in both cases with characters that are never valid. The last two
    // are bytes above 0x7F, negative where char is signed. There is no p, so --help cannot arise;
    // it would end with status 0 and break the check for 1 below.
    const std::string alphabet = "-lLsSeEhHdDbBuUxX/ 0\x80\xff";
    uint32_t seed = 12345;
    // A linear congruential generator modulo 2^32 with a fixed seed, so every execution tries the
    // same lists. The shift drops the low bits, which repeat quickly in such a generator: the
    // lowest merely alternates between 0 and 1.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 3000; ++round) {
        // Gives 0 to 4 arguments of 0 to 5 characters, so the empty list and empty arguments are
        // tried too.
        std::vector<std::string> args(next() % 5);
        for (auto& a : args) {
            a.resize(next() % 6);
            for (auto& ch : a) ch = alphabet[next() % alphabet.size()];
        }
        HeadlessBackend backend({2024, 10, 3}, {});
        Program program(backend);
        std::vector<std::string_view> views(args.begin(), args.end());
        // Holds for lists that start the program as well: the backend has no keys, so such a run
        // ends at once, also with 1.
        ASSERT_EQ(run_program(program, views), 1);
        // Parsed a second time to learn which outcome to expect, which also checks that
        // run_program acts on the parser's decision: a run takes the display and prints nothing,
        // any other outcome prints and leaves the display alone.
        const SwitchOutcome out = parse_switches(views);
        if (out.action == SwitchAction::run) {
            EXPECT_EQ(backend.console(), "");
            EXPECT_TRUE(backend.begun());
        } else {
            EXPECT_NE(std::find(outputs.begin(), outputs.end(), backend.console()), outputs.end())
                << "round " << round;
            EXPECT_FALSE(backend.begun());
        }
    }
}

}  // namespace
}  // namespace orv
