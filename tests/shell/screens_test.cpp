// Golden screens of the shell: the introduction, the main frame in both
// orientations and colour sets, the menu, the year dialog and the notice.
// Regenerate with ORV_UPDATE_GOLDENS=1 and review the files by eye.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell_run.h"

namespace orv {
namespace {

using test_support::expect_golden_screen;
using test_support::run_keys;

constexpr LocalDate TODAY{2024, 10, 3};

struct GoldenCase {
    std::string name;
    std::vector<std::string> args;
    std::string keys;
};
std::ostream& operator<<(std::ostream& os, const GoldenCase& c) {
    return os << c.name;
}

class GoldenScreens : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenScreens, MatchTheirFiles) {
    const GoldenCase& c = GetParam();
    auto r = run_keys(TODAY, c.keys, c.args);
    expect_golden_screen(*r, c.name);
}

INSTANTIATE_TEST_SUITE_P(Shell, GoldenScreens,
                         ::testing::Values(GoldenCase{"intro", {}, ""},
                                           GoldenCase{"main_english", {"-u"}, ""},
                                           GoldenCase{"main_english_bw", {"-u", "-b"}, ""},
                                           GoldenCase{"main_hebrew", {"-u", "-lh"}, ""},
                                           GoldenCase{"main_hebrew_bw", {"-u", "-lh", "-b"}, ""},
                                           GoldenCase{"menu_first", {"-u"}, "F1"},
                                           GoldenCase{"menu_last", {"-u"}, "F1 Up"},
                                           GoldenCase{"menu_first_bw", {"-u", "-b"}, "F1"},
                                           GoldenCase{"year_dialog_mid", {"-u"}, "F2 1 9"},
                                           GoldenCase{"notice", {"-u"}, "F7"}),
                         [](const auto& row) { return row.param.name; });

// Where the terminal keeps F1, the title names the Alt+digit that stands for
// it, centred as the title with F1 is; F10 kept changes nothing there.
TEST(Screens, TitleNamesAltDigitWhereTheTerminalKeepsF1) {
    struct Case {
        std::vector<uint16_t> kept;
        std::string title;
    };
    const std::vector<Case> cases = {
        {{}, "Orvanel (press F1 for menu)"},
        {{KeyWord::F10}, "Orvanel (press F1 for menu)"},
        {{KeyWord::F1}, "Orvanel (press Alt+1 for menu)"},
    };
    for (const Case& c : cases) {
        test_support::ShellRun r(TODAY, {});
        for (uint16_t k : c.kept) r.backend.keep_key(k);
        r.start({"-u"});
        const std::string row = test_support::text_row(r.text(), 0);
        EXPECT_NE(row.find(c.title), std::string::npos) << row;
        // As many frame characters on either side, give or take one.
        const std::size_t at = row.find(c.title);
        const std::string left = row.substr(0, at);
        const std::string right = row.substr(at + c.title.size());
        EXPECT_LE(std::abs(static_cast<int>(left.size()) - static_cast<int>(right.size())), 3)
            << row;
    }
}

// The introduction's golden file holds the version as data: it must be the
// version the build has (CMakeLists.txt), so that a new version is caught
// here by name and the file regenerated, rather than as differing cells.
TEST(Screens, IntroductionGoldenShowsTheProjectsVersion) {
    std::ifstream in(std::string(ORV_TEST_DATA_DIR) + "/intro.txt", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_NE(golden.str().find(std::string("ORV  Version ") + ORV_VERSION_TEXT + " "),
              std::string::npos)
        << "tests/shell/data/intro.txt shows another version than " << ORV_VERSION_TEXT
        << ": regenerate it with ORV_UPDATE_GOLDENS=1";
}

// The screens come out the same whether the window layer writes video memory
// directly or goes through the BIOS services.
TEST(Screens, BiosOutputGivesTheSameScreensAsDirectOutput) {
    for (const std::string keys : {"", "F1 Down Down", "F2 1 8", "F7"}) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{}, std::vector<std::string>{"-u", "-lh"}}) {
            auto direct = run_keys(TODAY, keys, args);
            std::vector<std::string> bios_args = args;
            bios_args.push_back("-sb");
            auto bios = run_keys(TODAY, keys, bios_args);
            EXPECT_EQ(direct->text(), bios->text()) << "keys '" << keys << "'";
            EXPECT_EQ(direct->attributes(), bios->attributes()) << "keys '" << keys << "'";
        }
    }
}

}  // namespace
}  // namespace orv
