// Every modal window over the month view is on screen while it waits for its
// one key, then closes and gives back exactly the screen it covered.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "holidays/window/holidays_window.h"
#include "platform/keys.h"
#include "readings/window/readings_window.h"
#include "stats/statistics_window.h"
#include "tests/support/window_fixture.h"

namespace orv::test_support {
namespace {

struct WindowCase {
    const char* name;
    Language language;
    std::function<void(Program&)> open;
    friend std::ostream& operator<<(std::ostream& os, const WindowCase& c) {
        return os << c.name << (c.language == Language::hebrew ? " he" : " en");
    }
};

// A single signature for the table: open_holidays is overloaded, so its bare name could not
// initialise the std::function. Its result is dropped.
void holidays(Program& p) {
    open_holidays(p);
}
void statistics(Program& p) {
    open_statistics(p);
}
void readings(Program& p) {
    open_readings(p);
}

class ModalWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ModalWindow, WaitsForOneKeyAndRestoresTheScreen) {
    const WindowCase& c = GetParam();
    // Two keys are scripted though one is expected: a window that reads again takes ENTER and
    // fails the count below, instead of ending the test with EndOfRun.
    WindowBench bench(c.language, ViewMode::civil, {KeyWord::ESC, KeyWord::ENTER});
    bench.show_civil_month(2024, 10);
    Program& p = bench.program;
    // A copy, taken once the month is drawn; a reference would follow the window's drawing and
    // make the final comparison trivially true.
    const Screen before = p.platform.screen;
    Screen at_wait{};
    // Set before the window opens, and copies the screen, because the window is already gone when
    // c.open returns.
    bench.backend.on_key_wait = [&](const Screen& s) { at_wait = s; };

    c.open(p);

    EXPECT_EQ(bench.backend.keys_read(), 1U);
    EXPECT_NE(at_wait, before) << "nothing was shown while the key was awaited";
    EXPECT_EQ(p.platform.screen, before);
    // A matching screen alone does not prove that the window was closed, so the open count is
    // checked too.
    EXPECT_EQ(p.platform.windows.open_count(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Windows, ModalWindow,
                         ::testing::Values(WindowCase{"holidays", Language::english, holidays},
                                           WindowCase{"holidays", Language::hebrew, holidays},
                                           WindowCase{"statistics", Language::english, statistics},
                                           WindowCase{"statistics", Language::hebrew, statistics},
                                           WindowCase{"readings", Language::english, readings},
                                           WindowCase{"readings", Language::hebrew, readings}));

}  // namespace
}  // namespace orv::test_support
