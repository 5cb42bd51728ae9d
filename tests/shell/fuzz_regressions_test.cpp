// Inputs found by the fuzz targets in tests/fuzz, replayed with the same
// checks: key scripts through whole runs (the month view's invariants at every
// command-loop wait) and command lines (the exact outcome of the switches).
// A new case is the line a fuzz target prints when it fails.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/fuzz/key_run_checks.h"
#include "tests/fuzz/switch_outcome.h"

namespace orv {
namespace {

using fuzzing::KeyScenario;

struct KeyCase {
    const char* what;
    LocalDate today;
    std::vector<std::string> args;
    const char* keys;  // script tokens: key names, characters, 0xNNNN words
};

std::ostream& operator<<(std::ostream& os, const KeyCase& c) {
    return os << c.what << ": today " << c.today.year << "-" << c.today.month << "-" << c.today.day
              << ", keys \"" << c.keys << "\"";
}

class FuzzKeyRegression : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FuzzKeyRegression, RunKeepsTheMonthViewInvariants) {
    const KeyCase& c = GetParam();
    const auto keys = fuzzing::parse_keys(c.keys);
    ASSERT_TRUE(keys.has_value()) << "bad key script";
    const KeyScenario s{c.today, c.args, *keys};
    const fuzzing::CheckedRun run = fuzzing::run_checked(s);
    EXPECT_EQ(run.failure, "") << fuzzing::describe(s);
    EXPECT_EQ(run.status, 1);
    EXPECT_GT(run.command_waits, 0) << "the run never reached the command loop";
}

INSTANTIATE_TEST_SUITE_P(Found, FuzzKeyRegression,
                         ::testing::Values(
                             // Under -b the blanks that erase a festival label are black, where the
                             // frame's blanks are blue: the first fuzz run took that for a stray
                             // write. The comparison now allows exactly those blanks; anything else
                             // written over the grid still fails it.
                             KeyCase{"labels of a civil month erased under -b",
                                     {1827, 3, 6},
                                     {"-lh", "-b"},
                                     "Enter F3 5 7 4 0"}));

// The checks themselves: each one reports a fault planted at the first
// command-loop wait, so a run that passes them has been looked at.
struct Plant {
    const char* what;
    bool black_and_white;
    void (*plant)(Program&);
    std::string (*check)(const Program&);
};

std::ostream& operator<<(std::ostream& os, const Plant& p) {
    return os << p.what;
}

class FuzzChecks : public ::testing::TestWithParam<Plant> {};

TEST_P(FuzzChecks, ReportAPlantedFault) {
    const Plant& plant = GetParam();
    HeadlessBackend backend(LocalDate{2024, 10, 3}, {});
    Program program(backend);
    std::string clean;
    std::string planted;
    program.on_command_wait = [&] {
        clean = plant.check(program);
        plant.plant(program);
        planted = plant.check(program);
    };
    std::vector<std::string_view> args = {"-u"};
    if (plant.black_and_white) args.push_back("-b");
    run_program(program, args);
    EXPECT_EQ(clean, "") << "fails before the fault is planted";
    EXPECT_NE(planted, "") << "misses the planted fault";
}

INSTANTIATE_TEST_SUITE_P(
    Planted, FuzzChecks,
    ::testing::Values(
        Plant{"weekday of the civil 1st one day on", false,
              [](Program& p) {
                  p.context.civil_first_weekday =
                      static_cast<int16_t>(p.context.civil_first_weekday % 7 + 1);
              },
              fuzzing::check_position},
        Plant{"Hebrew day one on, still inside the month", false,
              [](Program& p) { ++p.context.hebrew_day; }, fuzzing::check_position},
        Plant{"a month of slot 2 one day short", false,
              [](Program& p) { --p.context.slot[2].month_lengths[1]; }, fuzzing::check_position},
        Plant{"one day number in another attribute", false,
              [](Program& p) { p.platform.screen.at(7, 3).attr ^= 0x40; },
              fuzzing::check_fresh_draw},
        Plant{"a stray blank over a frame line", false,
              [](Program& p) { p.platform.screen.at(6, 12).ch = ' '; }, fuzzing::check_fresh_draw},
        // An erase blank is allowed on a label row only; this one is on a
        // day-number row.
        Plant{"an erase blank off the label rows under -b", true,
              [](Program& p) {
                  p.platform.screen.at(10, 5) =
                      Cell{' ', static_cast<uint8_t>(p.attrs.secondary_text)};
              },
              fuzzing::check_fresh_draw},
        Plant{"a window left open", false,
              [](Program& p) {
                  p.platform.windows.wn_create(0, 5, 4, 62, 5, 0x70, 0x70);
                  p.platform.bios.park_cursor();
              },
              fuzzing::check_windows},
        Plant{"cursor not parked", false, [](Program& p) { p.platform.bios.set_cursor(0, 3, 3); },
              fuzzing::check_windows}));

// The switch check reports a run whose output is one newline short, or that
// went on past the first key wait.
TEST(FuzzSwitchCheck, ReportsAWrongOutcome) {
    const std::vector<std::string> l_alone = {"-l"};
    fuzzing::SwitchRun run = fuzzing::run_switches(l_alone);
    EXPECT_EQ(fuzzing::check_switch_run(l_alone, run), "");
    run.console.pop_back();
    EXPECT_NE(fuzzing::check_switch_run(l_alone, run), "");

    const std::vector<std::string> no_intro = {"-u", "-lh"};
    run = fuzzing::run_switches(no_intro);
    EXPECT_EQ(fuzzing::check_switch_run(no_intro, run), "");
    ++run.command_waits;
    EXPECT_NE(fuzzing::check_switch_run(no_intro, run), "");
}

}  // namespace
}  // namespace orv
