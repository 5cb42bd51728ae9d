// The headless run behind orv-print: the screen where the keys run out, the
// font it shows with, and the runs that leave no screen to print.
#include "print/screen_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/keys.h"
#include "platform/rom_font.h"
#include "shell/hebrew_font.h"

namespace orv {
namespace {

constexpr LocalDate DAY{2024, 10, 3};

std::vector<uint16_t> keys(std::string_view script) {
    return parse_key_script(script).value();
}

std::string row(const CapturedScreen& c, int r) {
    const std::string text = screen_text(c.screen, c.code_page);
    std::size_t start = 0;
    for (int i = 0; i < r; ++i) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

TEST(ScreenCapture, EndsWhereTheKeysRunOutWithTheIntroductionSkipped) {
    // No keys: today's month at the first key wait.
    const Result<CapturedScreen> month = capture_screen(DAY, {}, {});
    ASSERT_TRUE(month) << month.error();
    EXPECT_NE(row(*month, 1).find("Oct"), std::string::npos);
    EXPECT_EQ(month->code_page, CodePage::cp437);
    EXPECT_EQ(month->font, ROM_FONT);

    // Keys that move on: the year dialog mid-entry, its cursor after the digits.
    const Result<CapturedScreen> dialog = capture_screen(DAY, keys("F3 5 7 8"), {});
    ASSERT_TRUE(dialog) << dialog.error();
    EXPECT_NE(screen_text(dialog->screen, CodePage::cp437).find("578"), std::string::npos);
    EXPECT_FALSE(dialog->screen.cursor_parked());

    // A year accepted and stepped: Tishre 5785's view, two months on.
    const Result<CapturedScreen> stepped =
        capture_screen(DAY, keys("F3 5 7 8 5 Enter Right Right"), {});
    ASSERT_TRUE(stepped) << stepped.error();
    EXPECT_NE(row(*stepped, 1).find("5785"), std::string::npos);
    EXPECT_NE(row(*stepped, 1).find("Kislev"), std::string::npos);
}

TEST(ScreenCapture, HebrewOrientationShowsTheLoadedHebrewFont) {
    const Result<CapturedScreen> c = capture_screen(DAY, {}, {"-lh"});
    ASSERT_TRUE(c) << c.error();
    EXPECT_EQ(c->code_page, CodePage::cp862);
    EXPECT_EQ(c->font, HEBREW_FONT);
}

struct NoScreenCase {
    const char* script;
    std::vector<std::string> switches;
    const char* error;
};

std::ostream& operator<<(std::ostream& os, const NoScreenCase& c) {
    os << "keys \"" << c.script << "\" switches";
    for (const std::string& s : c.switches) os << ' ' << s;
    return os;
}

class RunsWithoutAScreen : public ::testing::TestWithParam<NoScreenCase> {};

TEST_P(RunsWithoutAScreen, NameWhy) {
    const Result<CapturedScreen> c =
        capture_screen(DAY, keys(GetParam().script), GetParam().switches);
    ASSERT_FALSE(c);
    EXPECT_EQ(c.error(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunsWithoutAScreen,
    ::testing::Values(
        NoScreenCase{"", {"-x"}, "orv: Illegal switch."},
        NoScreenCase{"", {"-lx"}, "orv: Illegal option in l switch"},
        NoScreenCase{"", {"-s"}, "orv: Illegal option in s switch"},
        NoScreenCase{"", {"lh"}, "orv: Illegal option."},
        NoScreenCase{"F4", {"-h"}, "orv's -h switch prints its help text, not a screen"},
        NoScreenCase{"F10", {}, "the key script ends orv at key 1 of 1, before it runs out"},
        NoScreenCase{
            "F4 Esc F10 F5", {}, "the key script ends orv at key 3 of 4, before it runs out"},
        // The menu's EXIT item, chosen by its code key.
        NoScreenCase{
            "F1 Up Enter", {}, "the key script ends orv at key 3 of 3, before it runs out"}));

}  // namespace
}  // namespace orv
