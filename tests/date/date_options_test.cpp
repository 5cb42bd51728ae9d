// What orv-date's command line asks for: the mode, the years and the choices
// each form of the interface sets. (Its errors are checked on the program
// itself, with their status and message, in test_command_line.py.)
#include "date/cli/date_options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string_view>
#include <vector>

namespace orv::date {
namespace {

// The arguments of a command line that must be valid.
DateArguments parsed(std::span<const std::string_view> args) {
    const Result<DateArguments> r = parse_date_arguments(args);
    EXPECT_TRUE(r.ok()) << r.error();
    return r ? *r : DateArguments{};
}

struct Parsed {
    std::vector<std::string_view> args;
    Mode mode;
    bool hebrew_years;
    int first_year;
    int last_year;
    const char* why;
};
std::ostream& operator<<(std::ostream& os, const Parsed& p) {
    for (const auto a : p.args) os << a << ' ';
    return os << "(" << p.why << ")";
}
class ParsedForms : public testing::TestWithParam<Parsed> {};

TEST_P(ParsedForms, SetTheModeAndYears) {
    const Parsed& p = GetParam();
    const DateArguments a = parsed(p.args);
    EXPECT_EQ(a.request.mode, p.mode);
    EXPECT_EQ(a.request.hebrew_years, p.hebrew_years);
    EXPECT_EQ(a.request.first_year, p.first_year);
    EXPECT_EQ(a.request.last_year, p.last_year);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParsedForms,
    testing::Values(
        Parsed{{}, Mode::date_line, false, 0, 0, "today"},
        Parsed{{"2026-12-20"}, Mode::date_line, false, 0, 0, "a civil date"},
        Parsed{{"--hebrew", "5787", "Tevet", "10"},
               Mode::hebrew_date,
               false,
               0,
               0,
               "--hebrew with three words is a Hebrew date, not Hebrew years"},
        Parsed{{"--holidays", "2026"}, Mode::holidays, false, 2026, 2026, "one civil year"},
        Parsed{{"--readings", "--hebrew", "5786", "5790"},
               Mode::readings,
               true,
               5786,
               5790,
               "a range of Hebrew years"},
        Parsed{{"--molads", "9999"}, Mode::molads, false, 9999, 9999, "the last civil year"},
        Parsed{{"--days", "1", "9999"}, Mode::days, false, 1, 9999, "the whole range"},
        Parsed{{"--days", "1..9999"}, Mode::days, false, 1, 9999, "the whole range in one word"},
        Parsed{{"--holidays", "--hebrew", "3762..13759"},
               Mode::holidays,
               true,
               3762,
               13759,
               "every Hebrew year"},
        Parsed{{"--molads", "2026..2026"}, Mode::molads, false, 2026, 2026, "a range of one"},
        Parsed{{"--readings"}, Mode::readings, false, 0, 0, "no year: the year of today"},
        Parsed{{"--days", "--hebrew"}, Mode::days, true, 0, 0, "no Hebrew year"},
        Parsed{{"--bat-mitzva", "2026-12-20"}, Mode::bat_mitzva, false, 0, 0, "a birth"}));

TEST(DateOptions, ChoicesAndValues) {
    const std::vector<std::string_view> args = {"--holidays", "--all",      "--israel",
                                                "--lang=he",  "--format",   "ics",
                                                "--output",   "/tmp/x.ics", "2027"};
    const DateArguments a = parsed(args);
    EXPECT_EQ(a.request.kinds, ALL_MARK_KINDS);
    EXPECT_TRUE(a.request.israel);
    EXPECT_EQ(a.request.language, OutputLanguage::hebrew);
    EXPECT_EQ(a.request.format, OutputFormat::ics);
    EXPECT_EQ(a.request.output, "/tmp/x.ics");

    const std::vector<std::string_view> birth = {"--bar-mitzva=2011-03-10", "--after-sunset"};
    const DateArguments b = parsed(birth);
    EXPECT_TRUE(b.request.after_sunset);
    ASSERT_TRUE(b.request.civil);
    EXPECT_EQ(*b.request.civil, CivilDay{std::chrono::year{2011} / 3 / 10});
    EXPECT_EQ(b.request.hebrew_input.year, 0);
}

// The kinds of day a list or a date names: the default set, a list of
// words, every kind, less the modern days, with the Omer and the Daf Yomi;
// and the wrong choices, each an error.
TEST(DateOptions, KindsOfDayChosen) {
    const auto bit = kind_bit;
    const struct {
        std::vector<std::string_view> args;
        MarkKinds kinds;
    } cases[] = {
        {{"--holidays"}, DEFAULT_MARK_KINDS},
        {{"--holidays", "--kinds", "yomtov,erev"},
         MarkKinds(bit(MarkKind::yomtov) | bit(MarkKind::erev))},
        {{"--days", "--kinds=fast"}, bit(MarkKind::fast)},
        {{"--holidays", "--all", "--no-modern"},
         MarkKinds(ALL_MARK_KINDS & ~bit(MarkKind::modern))},
        {{"--holidays", "--no-modern"}, MarkKinds(DEFAULT_MARK_KINDS & ~bit(MarkKind::modern))},
        {{"2027-05-25", "--omer", "--daf-yomi"},
         MarkKinds(DEFAULT_MARK_KINDS | bit(MarkKind::omer) | bit(MarkKind::dafyomi))},
        {{"--holidays", "--kinds", "omer", "--daf-yomi"},
         MarkKinds(bit(MarkKind::omer) | bit(MarkKind::dafyomi))},
    };
    for (const auto& c : cases) EXPECT_EQ(parsed(c.args).request.kinds, c.kinds) << c.args[0];

    const std::vector<std::vector<std::string_view>> wrong = {
        {"--holidays", "--kinds", "yomtov,festival"},
        {"--holidays", "--kinds", ""},
        {"--holidays", "--kinds", "yomtov,"},
        {"--holidays", "--all", "--kinds", "fast"},
        {"--readings", "--omer"},
        {"--molads", "--all"},
        {"--bar-mitzva", "2011-03-10", "--daf-yomi"},
    };
    for (const auto& args : wrong)
        EXPECT_FALSE(parse_date_arguments(args).ok()) << args[1] << " " << args.back();
}

// --times takes no date (today), one, or the range FIRST LAST or FIRST..LAST.
TEST(DateOptions, TimesOfOneDayOrARange) {
    using std::chrono::year_month_day;
    using namespace std::chrono_literals;
    const std::vector<std::string_view> one = {"--times", "2027-01-01"};
    const DateArguments a = parsed(one);
    EXPECT_EQ(a.request.mode, Mode::times);
    EXPECT_EQ(a.request.civil, year_month_day(2027y / 1 / 1));
    EXPECT_FALSE(a.request.civil_last.has_value());
    for (const std::vector<std::string_view>& range :
         {std::vector<std::string_view>{"--times", "2027-01-01", "2027-12-31"},
          std::vector<std::string_view>{"--times", "2027-01-01..2027-12-31"}}) {
        const DateArguments r = parsed(range);
        EXPECT_EQ(r.request.civil, year_month_day(2027y / 1 / 1));
        EXPECT_EQ(r.request.civil_last, year_month_day(2027y / 12 / 31));
    }
    const std::vector<std::string_view> today = {"--times"};
    EXPECT_FALSE(parsed(today).request.civil.has_value());

    const std::vector<std::vector<std::string_view>> wrong = {
        {"--times", "2027-01-02", "2027-01-01"},  // backwards
        {"--times", "2027-01-01..2026-12-31"},
        {"--times", "2027-01-01..", "x"},
        {"--times", "2027-01-01", "2027-01-02", "2027-01-03"},
        {"--times", "2027-01-01..2027-02-30"},
        {"--times", "..2027-01-01"},
    };
    for (const auto& args : wrong) EXPECT_FALSE(parse_date_arguments(args).ok()) << args[1];
}

TEST(DateOptions, HelpAndVersionWinOverTheRest) {
    const std::vector<std::string_view> help = {"--holidays", "--help"};
    EXPECT_TRUE(parsed(help).help);
    const std::vector<std::string_view> version = {"--version", "2026-12-20"};
    EXPECT_TRUE(parsed(version).version);
}

// The short way through for a command line without switches gives what the
// parser gives: the same request or the same error, for the lines it takes
// (no word, one date, good or bad) and for those beside them that it must
// leave to the parser (a switch, a second word, a word the parser reads
// otherwise).
TEST(DateOptions, ShortWayAgreesWithTheParser) {
    const std::vector<std::vector<std::string_view>> lines = {
        {},
        {"2026-12-20"},
        {"0001-01-01"},
        {"9999-12-31"},
        {"2027-02-29"},
        {"2026-13-01"},
        {"0000-01-01"},
        {"26-12-20"},
        {"2026-12-20x"},
        {"x"},
        {""},
        {" "},
        {"2026-12-20", "2026-12-21"},
        {"-"},
        {"--"},
        {"-x"},
        {"--", "2026-12-20"},
        {"2026-12-20", "--"},
        {"--israel"},
        {"--israel", "2026-12-20"},
        {"2026-12-20", "--omer"},
        {"--help"},
        {"--version"},
        {"--format=json"},
        {"a=b"},
        {"5787"},
    };
    for (const auto& line : lines) {
        std::string shown;
        for (const auto word : line) shown += quoted(word) + " ";
        const Result<DateArguments> quick = parse_date_arguments(line);
        const Result<DateArguments> full = parse_date_arguments_fully(line);
        ASSERT_EQ(quick.ok(), full.ok()) << shown;
        if (quick)
            EXPECT_TRUE(*quick == *full) << shown;
        else
            EXPECT_EQ(quick.error(), full.error()) << shown;
    }
}

}  // namespace
}  // namespace orv::date
