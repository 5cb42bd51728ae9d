// Random key words through whole runs: the program never crashes, the
// command loop never waits with a pop-up window still open, the arrows never
// leave the reachable range, and a key that is refused or means nothing
// changes nothing on the screen.
#include <random>
#include <string>
#include <vector>

#include "shell_run.h"

namespace orv {
namespace {

// One soak run's starting point. The name also seeds the random keys, so renaming a start gives it
// a different key sequence, and it ends up in the test's name, where only letters and digits
// belong.
struct SoakStart {
    std::string name;
    LocalDate today;
    std::vector<std::string> args;
};
std::ostream& operator<<(std::ostream& os, const SoakStart& s) {
    return os << s.name;
}

// Keys that mean something somewhere, drawn more often than others; F10 and
// item code 10 are rare so that runs last.
std::vector<uint16_t> random_keys(std::mt19937& rng, std::size_t count) {
    // LEFT and RIGHT stand here twice, which doubles their share. The list has 24 entries, and the
    // pick below takes them by remainder, so adding one shifts which draw gives which key.
    const std::vector<uint16_t> meaningful = {KeyWord::F1,
                                              KeyWord::F2,
                                              KeyWord::F3,
                                              KeyWord::F4,
                                              KeyWord::F5,
                                              KeyWord::F6,
                                              KeyWord::F7,
                                              KeyWord::F8,
                                              KeyWord::F9,
                                              KeyWord::LEFT,
                                              KeyWord::RIGHT,
                                              KeyWord::LEFT,
                                              KeyWord::RIGHT,
                                              KeyWord::UP,
                                              KeyWord::DOWN,
                                              KeyWord::ENTER,
                                              KeyWord::ESC,
                                              KeyWord::BACKSPACE,
                                              2,
                                              3,
                                              4,
                                              5,
                                              6,
                                              7};
    std::vector<uint16_t> keys;
    keys.reserve(count);
    std::uniform_int_distribution<int> pick(0, 999);
    std::uniform_int_distribution<int> word(0, 0xFFFF);
    std::uniform_int_distribution<int> digit('0', '9');
    std::uniform_int_distribution<int> burst(8, 40);
    while (keys.size() < count) {
        // One draw out of 1000 picks the kind of key: below 15 a burst of arrows, 17 to 449 an
        // entry of the list, 450 to 749 a digit, and from 750 any 16-bit word, which may by chance
        // be a meaningful one.
        const int p = pick(rng);
        if (p < 15) {
            // A run of one arrow, so that the walk reaches the range's ends.
            const uint16_t arrow = p % 2 == 0 ? KeyWord::LEFT : KeyWord::RIGHT;
            // A burst is cut off at count, so the result has exactly the length asked for.
            for (int n = burst(rng); n > 0 && keys.size() < count; --n) keys.push_back(arrow);
        } else if (p < 17) {
            keys.push_back(p == 0 ? KeyWord::F10 : 10);
        } else if (p < 450) {
            // The same draw is reused as the index: p = 100 gives 100 % 24 = 4, which is F5.
            keys.push_back(meaningful[static_cast<std::size_t>(p) % meaningful.size()]);
        } else if (p < 750) {
            keys.push_back(key_word_for_char(static_cast<char>(digit(rng))));
        } else {
            keys.push_back(static_cast<uint16_t>(word(rng)));
        }
    }
    return keys;
}

// Whether a key word reaches no action of the command loop.
bool dispatches_nothing(uint16_t key) {
    // Must match what the command loop acts on: a key added there but not here would be reported
    // as a refused key that changed the screen. F8, ENTER or ESC fall to the default although the
    // random list favours them.
    switch (key) {
        case KeyWord::F1:
        case KeyWord::F2:
        case KeyWord::F3:
        case KeyWord::F4:
        case KeyWord::F5:
        case KeyWord::F6:
        case KeyWord::F7:
        case KeyWord::F10:
        case KeyWord::LEFT:
        case KeyWord::RIGHT:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 10:
            return false;
        default:
            return true;
    }
}

class Soak : public ::testing::TestWithParam<SoakStart> {};

// Plays one long key list through as many runs as it takes. A run that ends early, as on F10,
// hands the unread rest to the next run, and the checks hang on the hook that the command loop
// calls at its key wait.
TEST_P(Soak, RandomKeysKeepTheLoopSound) {
    const SoakStart& start = GetParam();
    std::mt19937 rng(static_cast<uint32_t>(std::hash<std::string>{}(start.name)));
    constexpr std::size_t KEYS = 20000;
    const std::vector<uint16_t> all = random_keys(rng, KEYS);

    std::size_t used = 0;
    int runs = 0;
    int failures = 0;
    int unchanged_checks = 0;
    while (used < all.size() && failures < 5) {
        // The unread tail only. This copy stays alive for the whole run because the hook looks up
        // keys in it by the backend's count of keys read.
        std::vector<uint16_t> keys(all.begin() + static_cast<std::ptrdiff_t>(used), all.end());
        test_support::ShellRun r(start.today, keys);
        Program& p = r.program;
        // The state at the previous wait of the command loop.
        Screen last_screen{};
        std::size_t last_read = 0;
        int last_beeps = 0;
        bool have_last = false;
        p.on_command_wait = [&] {
            const std::size_t read = r.backend.keys_read();
            // used + read is the position in the full key list, not in this run's tail, so a
            // failure can be found again in the generated sequence.
            const std::string where =
                start.name + " run " + std::to_string(runs) + " key " + std::to_string(used + read);
            if (p.platform.windows.open_count() != 1) {
                ADD_FAILURE() << where << ": " << p.platform.windows.open_count()
                              << " windows open at the command loop's key wait";
                ++failures;
            }
            const YearContext& c = p.context;
            // Only the year of the current view is judged. Both ranges span 380 years and lie 3760
            // apart: 1826 + 3760 = 5586 and 2206 + 3760 = 5966.
            const bool in_range = p.state.view_mode == ViewMode::civil
                                      ? c.civil_year >= 1826 && c.civil_year <= 2206
                                      : c.hebrew_year >= 5586 && c.hebrew_year <= 5966;
            if (!in_range) {
                ADD_FAILURE() << where << ": stepped out of range to civil " << c.civil_year
                              << " Hebrew " << c.hebrew_year;
                ++failures;
            }
            // Exactly one key was dispatched since the last wait: if nothing
            // takes it, or an arrow was refused with a beep, the screen stands.
            if (have_last && read == last_read + 1) {
                // With 12 keys read at the last wait and 13 now, the key in between is keys[12]. A
                // menu or dialog that read further keys makes the count jump by more than one and
                // is passed over.
                const uint16_t key = keys[last_read];
                const int beeps = r.backend.beeps() - last_beeps;
                // An arrow without a beep has stepped to another year, so its screen may rightly
                // differ.
                const bool refused_arrow =
                    (key == KeyWord::LEFT || key == KeyWord::RIGHT) && beeps == 1;
                if (dispatches_nothing(key) && beeps != 0) {
                    ADD_FAILURE() << where << ": key " << key << " beeped";
                    ++failures;
                }
                if (dispatches_nothing(key) || refused_arrow) {
                    ++unchanged_checks;
                    const std::string diff =
                        test_support::screen_difference(last_screen, p.platform.screen);
                    if (!diff.empty()) {
                        ADD_FAILURE()
                            << where << ": refused key " << key << " changed the screen: " << diff;
                        ++failures;
                    }
                }
            }
            // Saved after the checks, which need the values of the previous wait. The screen is
            // copied, since the program goes on drawing into its own.
            last_screen = p.platform.screen;
            last_read = read;
            last_beeps = r.backend.beeps();
            have_last = true;
        };
        // Status 1 is expected both when a key ends the program and when the keys run out, and
        // either way the windows must be closed and the display given back.
        EXPECT_EQ(r.start(start.args), 1);
        EXPECT_EQ(p.platform.windows.open_count(), 0u);
        EXPECT_TRUE(r.backend.ended());
        // Counts at least one key per run, so the loop moves on even if a run read none.
        used += std::max<std::size_t>(r.backend.keys_read(), 1);
        ++runs;
    }
    // Fails too when the loop stopped early after five failures, as the list was then not played
    // to its end.
    EXPECT_GE(used, KEYS);
    RecordProperty("runs", runs);
    RecordProperty("unchanged_checks", unchanged_checks);
    // The refused-key check must have met its case, or it proved nothing.
    EXPECT_GT(unchanged_checks, 0);
}

// The first two starts lie a year inside the limits 1826 and 2206, within easy reach of a burst of
// arrows. Today passes no switches and so goes through the introduction as well.
INSTANTIATE_TEST_SUITE_P(
    Starts, Soak,
    ::testing::Values(SoakStart{"FirstJanuary1827", {1827, 1, 1}, {"-u"}},
                      SoakStart{"December2205", {2205, 12, 20}, {"-u"}},
                      SoakStart{"Today", {2024, 10, 3}, {}},
                      SoakStart{"Elul", {2025, 9, 1}, {"-u", "-b"}},
                      SoakStart{"HebrewOrientation", {2024, 3, 15}, {"-u", "-lh", "-sb"}}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace orv
