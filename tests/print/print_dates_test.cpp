// orv-print with a dates file: the screen it prints is the one orv shows with
// that file, marks and F8 window included, and no file prints the month as
// it always was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless_backend.h"
#include "print/print_job.h"

namespace orv {
namespace {

// The fixture of orv's own golden screens of the marked month
// (tests/shell/personal_dates_test.cpp), line for line.
constexpr const char* FAMILY_DATES =
    "# The family's dates.\n"
    "event Adar I 25: On today's cell\n"
    "birthday 2001-03-11: Dina (twin)\n"
    "event Adar 16: Family dinner\n"
    "event Adar 14: Megillah at the Levys'\n"
    "event 25 Adar: יום הזכרון (David 2)\n"
    "yahrzeit 2005-03-20 after-sunset: שָׂרָה בת אברהם\n"
    "event Nisan 20: Not in this grid\n";

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string printed(const std::optional<std::string>& dates, const char* keys,
                    std::vector<std::string> switches = {}) {
    PrintRequest request;
    request.keys = parse_key_script(keys).value_or(std::vector<uint16_t>{});
    request.orv_switches = std::move(switches);
    request.dates = dates;
    const Result<std::string> text = print_screen(request, {2024, 3, 5}, PrintFormat::text);
    EXPECT_TRUE(text) << (text ? "" : text.error());
    return text ? *text : std::string();
}

TEST(PrintDates, PrintsTheScreensOrvShowsWithTheFile) {
    const std::string path = testing::TempDir() + "/print_family_dates";
    std::ofstream(path, std::ios::binary) << FAMILY_DATES;
    const std::string shell_data = std::string(ORV_SOURCE_DIR) + "/tests/shell/data/";
    EXPECT_EQ(printed(path, ""), read_text(shell_data + "marked_2024_03_en.txt"));
    EXPECT_EQ(printed(path, "", {"-lh"}), read_text(shell_data + "marked_2024_03_he.txt"));
    EXPECT_EQ(printed(path, "F8"), read_text(shell_data + "personal_window_2024_03_en.txt"));
}

TEST(PrintDates, NoFileOrAMissingOnePrintsTheMonthAsBefore) {
    const std::string plain = printed(std::nullopt, "F8");
    EXPECT_EQ(printed(testing::TempDir() + "/no_such_dates_file", "F8"), plain);
    EXPECT_EQ(plain.find('*'), std::string::npos);
}

}  // namespace
}  // namespace orv
