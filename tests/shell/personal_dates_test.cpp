// The dates file in the month view: the marks of the days that hold its
// dates, the F8 window that lists them, the notice when the file cannot be
// taken, and a month without a file exactly as it always was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "personal/dates_file.h"
#include "shell/dates_notice.h"
#include "shell/personal_marks.h"
#include "shell/personal_window.h"
#include "shell_run.h"
#include "tests/support/month_view_support.h"

namespace orv::test {
namespace {

using test_support::expect_golden_screen;
using test_support::screen_difference;
using test_support::ShellRun;

// The fixture file of the golden screens: March 2024 (Adar I into Adar II of
// 5784), today 5 March.
constexpr const char* FAMILY_DATES =
    "# The family's dates.\n"
    "event Adar I 25: On today's cell\n"                // 5 March, today
    "birthday 2001-03-11: Dina (twin)\n"                // 16 Adar: 26 March
    "event Adar 16: Family dinner\n"                    // the same day
    "event Adar 14: Megillah at the Levys'\n"           // Purim, 24 March, labelled
    "event 25 Adar: יום הזכרון (David 2)\n"             // 4 April, a trailing cell
    "yahrzeit 2005-03-20 after-sunset: שָׂרָה בת אברהם\n"  // 10 Adar II: 20 March
    "event Nisan 20: Not in this grid\n";

// The tests run as processes of their own at once: each writes its files
// under a name of its own, so that none reads a file another is writing.
std::string write_file(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + "/" + name + "-" + std::to_string(::getpid());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// orv run headless on 5 March 2024 with the switches and keys, reading the
// dates file at `path` (none: no file read).
std::unique_ptr<ShellRun> run_with_dates(const std::optional<std::string>& path,
                                         std::string_view keys,
                                         std::vector<std::string> switches = {}) {
    auto r = std::make_unique<ShellRun>(LocalDate{2024, 3, 5},
                                        parse_key_script(keys).value_or(std::vector<uint16_t>{}));
    r->program.dates_path = path;
    switches.emplace_back("-u");
    r->start(switches);
    return r;
}

struct GoldenCase {
    const char* name;
    std::vector<std::string> switches;
    const char* keys;
};

class MarkedMonthGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(MarkedMonthGolden, MatchesItsFile) {
    const GoldenCase& c = GetParam();
    const std::string path = write_file("family_dates", FAMILY_DATES);
    const auto r = run_with_dates(path, c.keys, c.switches);
    expect_golden_screen(*r, c.name);
}

INSTANTIATE_TEST_SUITE_P(Screens, MarkedMonthGolden,
                         testing::Values(GoldenCase{"marked_2024_03_en", {}, ""},
                                         GoldenCase{"marked_2024_03_he", {"-lh"}, ""},
                                         GoldenCase{"marked_2024_03_bw", {"-b"}, ""},
                                         GoldenCase{"marked_2024_03_he_bw", {"-lh", "-b"}, ""},
                                         GoldenCase{"personal_window_2024_03_en", {}, "F8"},
                                         GoldenCase{"personal_window_2024_03_he", {"-lh"}, "F8"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Without a file, or with one that has no date in the months shown, every
// screen is the one of a program that knows nothing of dates files: F8
// gives nothing, and every other key's screen is as before.
TEST(PersonalDates, NoFileOrNoDateInTheMonthLeavesEveryScreenAsItWas) {
    const std::string empty = write_file("comments_only", "# nothing yet\n\n");
    const std::string elsewhere = write_file("elsewhere", "event Elul 1: later in the year\n");
    const std::string absent = testing::TempDir() + "/no_such_dates";
    for (const std::string keys :
         {"", "F8", "F8 Right", "F4", "F1 Down", "Left F6", "Right Right"}) {
        for (const std::vector<std::string>& sw :
             {std::vector<std::string>{}, std::vector<std::string>{"-lh", "-b"}}) {
            const auto plain = run_with_dates(std::nullopt, keys, sw);
            const Screen& expected = plain->backend.final_screen();
            EXPECT_EQ(screen_difference(run_with_dates(absent, keys, sw)->backend.final_screen(),
                                        expected),
                      "")
                << "no file, keys " << keys;
            // With a file, F8 opens its window.
            if (keys.find("F8") != std::string::npos) continue;
            for (const std::string& path : {empty, elsewhere}) {
                EXPECT_EQ(screen_difference(run_with_dates(path, keys, sw)->backend.final_screen(),
                                            expected),
                          "")
                    << path << ", keys " << keys;
            }
        }
    }
}

// The marks of one month, read back from the screen: the (primary,
// secondary) numbers of each marked cell.
std::set<std::pair<int, int>> marked_cells(const Screen& s, Language language) {
    std::set<std::pair<int, int>> out;
    for (int16_t j = 1; j <= GRID_CELLS; ++j) {
        const MarkPosition at = mark_position(screen_cell_of(j, language));
        if (s.at(at.row, at.col).ch != PERSONAL_MARK) continue;
        const ShownCell cell = read_cell(s, j, language);
        out.insert({cell.primary, cell.secondary});
    }
    return out;
}

struct MarkCase {
    const char* what;
    ViewMode view;
    int16_t year;
    int16_t month;  // civil 1..12, or Hebrew month index
    const char* line;
    std::set<std::pair<int, int>> marked;  // (primary, secondary) of each marked cell
};

class MarkPlacement : public testing::TestWithParam<MarkCase> {};

TEST_P(MarkPlacement, MarksTheCellsOfTheDatesInBothOrientations) {
    const MarkCase& c = GetParam();
    Result<personal::DatesFile> file = personal::read_dates(c.line, "dates");
    ASSERT_TRUE(file) << file.error();
    for (const Language language : {Language::english, Language::hebrew}) {
        ViewFixture f(language);
        f.program.personal.file = *file;
        if (c.view == ViewMode::civil) {
            f.show_civil_month(c.year, c.month);
        } else {
            f.show_hebrew_month(c.year, c.month);
        }
        EXPECT_EQ(marked_cells(f.screen(), language), c.marked)
            << c.what << (language == Language::hebrew ? " (Hebrew)" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Days, MarkPlacement,
    testing::Values(
        MarkCase{"1 Tevet in the trailing cells of December",
                 ViewMode::civil,
                 2024,
                 12,
                 "event 1 Tevet: x",
                 {{1, 1}}},
        MarkCase{"30 Kislev of a full Kislev",
                 ViewMode::civil,
                 2024,
                 12,
                 "event 30 Kislev: x",
                 {{31, 30}}},
        MarkCase{"30 Kislev of a short Kislev is no day",
                 ViewMode::civil,
                 2023,
                 12,
                 "event 30 Kislev: x",
                 {}},
        MarkCase{
            "Rosh HaShanah after Elul", ViewMode::hebrew, 5784, 12, "event 1 Tishre: x", {{1, 3}}},
        MarkCase{"30 Adar I, the last day of the month",
                 ViewMode::hebrew,
                 5784,
                 5,
                 "event Adar I 30: x",
                 {{30, 10}}},
        MarkCase{"Adar I of a common year is its Adar",
                 ViewMode::hebrew,
                 5785,
                 5,
                 "event Adar I 14: x",
                 {{14, 14}}},
        MarkCase{"a yahrzeit on its Hebrew date",
                 ViewMode::civil,
                 2024,
                 10,
                 "yahrzeit 2023-10-07: x",
                 {{24, 22}}},
        MarkCase{"a birthday before sunset",
                 ViewMode::civil,
                 2024,
                 10,
                 "birthday 2023-10-06: x",
                 {{23, 21}}},
        MarkCase{"a birthday after sunset is the next day's",
                 ViewMode::civil,
                 2024,
                 10,
                 "birthday 2023-10-06 after-sunset: x",
                 {{24, 22}}},
        MarkCase{"no anniversary before the event",
                 ViewMode::civil,
                 2023,
                 8,
                 "yahrzeit 2023-10-07: x",
                 {}}),
    [](const auto& param_info) {
        std::string name;
        for (const char ch : std::string(param_info.param.what))
            name.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
        return name;
    });

// Stepping away from a marked month leaves no mark behind: the next month
// is the screen of a program without a file, and the marks come back with
// their month.
TEST(PersonalDates, MarksGoWithTheirMonth) {
    Result<personal::DatesFile> file = personal::read_dates("event Adar I 25: x\n", "dates");
    ASSERT_TRUE(file);
    for (const Language language : {Language::english, Language::hebrew}) {
        ViewFixture f(language);
        ASSERT_TRUE(open_screens(f.program, true));
        f.program.personal.file = *file;
        f.show_civil_month(2024, 3);
        ASSERT_EQ(marked_cells(f.screen(), language), (std::set<std::pair<int, int>>{{5, 25}}));
        step_civil_month_forward(f.program.context, f.program.env());
        f.program.draw_shown_month();

        ViewFixture plain(language);
        ASSERT_TRUE(open_screens(plain.program, true));
        plain.show_civil_month(2024, 4);
        EXPECT_EQ(screen_difference(f.screen(), plain.screen()), "");

        step_civil_month_back(f.program.context, f.program.env());
        f.program.draw_shown_month();
        EXPECT_EQ(marked_cells(f.screen(), language), (std::set<std::pair<int, int>>{{5, 25}}));
    }
}

// A file that cannot be taken is one notice over the month; after any key
// the run goes on as with no file.
TEST(PersonalDates, AFileThatCannotBeTakenIsOneNoticeThenNoFile) {
    const std::string bad = write_file("bad_dates",
                                       "event Adar I 25: fine\n"
                                       "yahrzeit 1990-13-04: no such month\n");
    struct Case {
        std::string path;
        std::string says;
    };
    // A FIFO would block the start-up if it were opened.
    const std::string fifo = testing::TempDir() + "/dates_fifo";
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const Case& c :
         {Case{bad, bad + ":2: "}, Case{testing::TempDir(), ": cannot be read: not a regular file"},
          Case{fifo, ": cannot be read: not a regular file"}}) {
        const auto notice = run_with_dates(c.path, "");
        const std::string text = notice->text();
        EXPECT_NE(text.find("The dates file is not used:"), std::string::npos) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;

        // The key that closes the notice is dropped; then no mark and no F8.
        const auto after = run_with_dates(c.path, "Esc F8");
        const auto plain = run_with_dates(std::nullopt, "");
        EXPECT_EQ(screen_difference(after->backend.final_screen(), plain->backend.final_screen()),
                  "");
    }
}

TEST(PersonalDates, NoticeRowsBreakAtBlanksAndStayInTheWindow) {
    const std::string path(70, 'p');
    const std::vector<std::string> rows = dates_notice_rows(
        "/" + path + ":7: the day 31 of Tevet\x01 is not a day of that month and more words");
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0], "The dates file is not used:");
    // No blank in the first 62 characters: the row ends in the word.
    EXPECT_EQ(rows[1], std::string("/").append(path, 0, 61));
    EXPECT_EQ(rows[2], path.substr(61) + ":7: the day 31 of Tevet? is not a day of that month");
    EXPECT_EQ(rows[3], "and more words");
    for (const std::string& row : rows) EXPECT_LE(row.size(), 62U) << row;
}

// An entry's text as each screen holds it.
TEST(PersonalDates, EntryTextOnEachScreen) {
    struct Case {
        const char* utf8;
        const char* english;
        const char* hebrew;  // display order, code page 862
    };
    const Case cases[] = {
        {"Dina (twin)", "Dina (twin)", "Dina (twin)"},
        // Letters in reading order become bytes in display order; the points
        // are dropped; in English the letters are spelt.
        {"שָׂרָה", "shrh", "\x84\x98\x99"},
        {"אבא ז\"ל", "'b' z\"l", "\x8C\x22\x86 \x80\x81\x80"},
        // A left-to-right run keeps its order inside a right-to-left line,
        // and the brackets around it turn with the line.
        {"יום (David 2)", "yvm (David 2)", "(David 2) \x8D\x85\x89"},
        {"בן־ציון", "bn-tzyvn", "\x8F\x85\x89\x96-\x8F\x81"},
        // Code page characters pass; others are '?'.
        {"Señor ☃", "Se\xA4or ?", "Se\xA4or ?"},
        {"Zoë", "Zo\x89", "Zo?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entry_screen_text(c.utf8, Language::english), c.english) << c.utf8;
        EXPECT_EQ(entry_screen_text(c.utf8, Language::hebrew), c.hebrew) << c.utf8;
    }
}

// More dates than a page: Down and Up turn the pages, any other key closes
// the window and the month is as before.
TEST(PersonalDates, WindowPages) {
    std::string text;
    for (int day = 1; day <= 20; ++day) text += "event " + std::to_string(day) + " Adar II: d\n";
    const std::string path = write_file("many_dates", text);
    const auto first = run_with_dates(path, "F8");
    const auto second = run_with_dates(path, "F8 Down");
    const auto back = run_with_dates(path, "F8 Down Down Up");
    const auto closed = run_with_dates(path, "F8 Down Esc");
    const auto month = run_with_dates(path, "");
    const std::string first_text = first->text();
    EXPECT_NE(first_text.find("Page 1 of 2"), std::string::npos);
    EXPECT_NE(first_text.find("Mon, Mar 11, 2024  1 Adar II 5784"), std::string::npos);
    EXPECT_NE(second->text().find("Page 2 of 2"), std::string::npos);
    EXPECT_NE(second->text().find("Sha, Mar 30, 2024  20 Adar II 5784"), std::string::npos)
        << second->text();
    EXPECT_EQ(back->text(), first_text);
    EXPECT_EQ(screen_difference(closed->backend.final_screen(), month->backend.final_screen()), "");

    // A month without a date says so.
    const std::string elsewhere = write_file("elsewhere_only", "event Elul 1: later\n");
    EXPECT_NE(run_with_dates(elsewhere, "F8")
                  ->text()
                  .find("No date of the dates file falls in this month."),
              std::string::npos);
}

// The years of a date far back take their four digits; the text follows.
TEST(PersonalDates, WindowLineKeepsFourDigitYears) {
    Result<personal::DatesFile> file =
        personal::read_dates("birthday 0010-03-01: Old\nbirthday 2001-03-11: Dina\n", "dates");
    ASSERT_TRUE(file) << file.error();
    const GridDays days{1, std::chrono::sys_days{std::chrono::year{2024} / 3 / 1},
                        std::chrono::sys_days{std::chrono::year{2024} / 4 / 11}};
    std::vector<std::string> lines;
    for (const personal::PersonalDay& d : dates_in_grid(*file, days))
        lines.push_back(personal_line(d, Language::english));
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].substr(36, 24), "birthday    2014 Old    ") << lines[0];
    EXPECT_EQ(lines[1].substr(36, 24), "birthday      23 Dina   ") << lines[1];
}

// A file of 10,000 entries: the marks of a month are computed within a
// frame's time. The figure is printed for the measurements.
TEST(PersonalDates, TenThousandEntriesMarkAMonthQuickly) {
    std::string text;
    // Dates spread over 1900..2029 by a fixed linear congruential sequence.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245U + 12345U;
        return (seed >> 8) % n;
    };
    for (int i = 0; i < 10000; ++i) {
        char line[80];
        const uint32_t kind = next(4);
        if (kind == 3) {
            std::snprintf(line, sizeof line, "event %u Nisan: event %d\n", 1 + next(29), i);
        } else {
            std::snprintf(line, sizeof line, "%s %04u-%02u-%02u%s: entry %d\n",
                          kind == 0   ? "yahrzeit"
                          : kind == 1 ? "birthday"
                                      : "anniversary",
                          1900 + next(130), 1 + next(12), 1 + next(28),
                          next(2) == 0 ? " after-sunset" : "", i);
        }
        text += line;
    }
    Result<personal::DatesFile> file = personal::read_dates(text, "big");
    ASSERT_TRUE(file) << file.error();
    ViewFixture f;
    f.program.personal.file = *file;
    f.show_civil_month(2024, 3);

    const auto start = std::chrono::steady_clock::now();
    f.program.draw_shown_month();
    const auto took = std::chrono::steady_clock::now() - start;
    const double ms = std::chrono::duration<double, std::milli>(took).count();
    std::printf("10,000 entries: March 2024 drawn with its marks in %.2f ms\n", ms);
    const std::size_t marked = marked_cells(f.screen(), Language::english).size();
    std::printf("%zu of the grid's 37 days marked\n", marked);
    EXPECT_GT(marked, 0U);
    EXPECT_LT(ms, 50.0);
}

}  // namespace
}  // namespace orv::test
