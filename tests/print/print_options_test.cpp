// The command line of orv-print: options, their values and the one-line
// errors for bad input.
#include "print/print_options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "print/print_job.h"

namespace orv {
namespace {

// The arguments of a command line that must be valid.
PrintArguments parse(std::vector<std::string_view> args) {
    const Result<PrintArguments> r = parse_print_arguments(args);
    // The check is EXPECT rather than ASSERT because ASSERT needs a function that returns void. A
    // command line that fails to parse records its error, and the caller goes on with default
    // arguments.
    EXPECT_TRUE(r.ok()) << r.error();
    return r ? *r : PrintArguments{};
}

// The error of a command line; empty when it is valid.
std::string parse_error(std::vector<std::string_view> args) {
    const Result<PrintArguments> r = parse_print_arguments(args);
    return r ? std::string() : r.error();
}

TEST(PrintArguments, ReadEveryOptionInBothForms) {
    // The two spellings, a value as the next argument and a value after '=', go through one parse.
    // A value with spaces, such as "my dates", is a single argument.
    const PrintArguments a =
        parse({"--date", "2024-10-03", "--keys=F3 5 7 8 5 F5", "--format", "png",
               "--output=out.png", "--dates", "my dates", "--", "-lh", "-b", "--keys"});
    const PrintRequest& r = a.request;
    // ASSERT ends the test here when there is no date, since the lines below dereference the
    // optional.
    ASSERT_TRUE(r.date.has_value());
    EXPECT_EQ(r.date->year, 2024);
    EXPECT_EQ(r.date->month, 10);
    EXPECT_EQ(r.date->day, 3);
    // Key names and single digits share one list in the order typed, and the repeated 5 stays in
    // it twice.
    EXPECT_EQ(r.keys,
              (std::vector<uint16_t>{KeyWord::F3, key_word_for_char('5'), key_word_for_char('7'),
                                     key_word_for_char('8'), key_word_for_char('5'), KeyWord::F5}));
    EXPECT_EQ(r.format, PrintFormat::png);
    EXPECT_EQ(r.output, "out.png");
    EXPECT_EQ(r.dates, "my dates");
    // The long command line above gives --dates only with a separate value, so the '=' form gets
    // its own parse.
    EXPECT_EQ(parse({"--dates=d"}).request.dates, "d");
    // Everything after "--" is orv's, even what looks like our option.
    EXPECT_EQ(r.orv_switches, (std::vector<std::string>{"-lh", "-b", "--keys"}));
}

TEST(PrintArguments, DefaultToTodayNoKeysAndAFormatByDestination) {
    const PrintArguments a = parse({});
    EXPECT_FALSE(a.request.date.has_value());
    EXPECT_TRUE(a.request.keys.empty());
    EXPECT_TRUE(a.request.orv_switches.empty());
    EXPECT_FALSE(a.request.dates.has_value());
    // Colour as the shared policy decides it (colour_wanted, tested with the
    // output's other policies).
    EXPECT_EQ(chosen_format(a.request, true), PrintFormat::ansi);
    // The same request gives ansi or text by the flag alone, so the choice is made in this call
    // and not while parsing.
    EXPECT_EQ(chosen_format(a.request, false), PrintFormat::text);
    // A named format holds whatever the destination and NO_COLOR.
    const PrintArguments named = parse({"--format", "html"});
    EXPECT_EQ(chosen_format(named.request, true), PrintFormat::html);
    EXPECT_EQ(chosen_format(named.request, false), PrintFormat::html);
    const PrintArguments ansi = parse({"--format", "ansi"});
    EXPECT_EQ(chosen_format(ansi.request, false), PrintFormat::ansi);
    EXPECT_FALSE(a.request.bidi_marks);
}

TEST(PrintArguments, BidiMarksGoWithTheTextFormatsOnly) {
    // The marks are accepted with no format named, with text and with ansi, and on either side of
    // --format.
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"--bidi-marks"},
          std::vector<std::string_view>{"--format", "text", "--bidi-marks"},
          std::vector<std::string_view>{"--bidi-marks", "--format=ansi"}}) {
        const PrintArguments a = parse(args);
        // The three command lines have 1, 3 and 2 arguments, so the size in the message tells
        // which one failed.
        EXPECT_TRUE(a.request.bidi_marks) << args.size();
    }
    // Here the marks come before the format and in the next check after it. Both give the same
    // error, so the rule must hold for the pair whatever the order.
    EXPECT_EQ(parse_error({"--bidi-marks", "--format", "png"}),
              "--bidi-marks applies to the text and ansi formats only");
    EXPECT_EQ(parse_error({"--format=html", "--bidi-marks"}),
              "--bidi-marks applies to the text and ansi formats only");
    // The option is a plain flag. With a value attached, the whole argument is reported as
    // unknown, not just its name.
    EXPECT_EQ(parse_error({"--bidi-marks=yes"}), "unknown option '--bidi-marks=yes' (see --help)");
}

TEST(PrintArguments, RepeatedOptionTakesItsLastValue) {
    const PrintArguments a =
        parse({"--format", "png", "--format=text", "--keys", "F4", "--keys", "F5"});
    EXPECT_EQ(a.request.format, PrintFormat::text);
    // A second --keys replaces the first list instead of adding to it: F4 then F5 leaves F5 alone.
    EXPECT_EQ(a.request.keys, std::vector<uint16_t>{KeyWord::F5});
}

struct DateCase {
    const char* text;
    bool valid;
};

// GoogleTest prints a failing parameter through this operator. It finds it by argument-dependent
// lookup, so the operator has to stay in the namespace of DateCase.
std::ostream& operator<<(std::ostream& os, const DateCase& c) {
    return os << '"' << c.text << "\" " << (c.valid ? "valid" : "invalid");
}

class PrintDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(PrintDates, AreRealDatesInTheYearsOrvShows) {
    // Only acceptance is compared here; the year, month and day read from a date are checked in
    // ReadEveryOptionInBothForms.
    EXPECT_EQ(parse_print_date(GetParam().text).has_value(), GetParam().valid);
}

// The cases cover the leap rule (2000 divides by 400 and has a 29 February, 2100 divides only by
// 100 and has none), months 0 and 13, day 0, and both ends of the year range. The rest are wrong
// shapes: a month of one digit, a year of two, slashes, a trailing letter, and a sign that fills
// the year up to four characters.
INSTANTIATE_TEST_SUITE_P(
    Dates, PrintDates,
    ::testing::Values(
        DateCase{"2024-02-29", true}, DateCase{"2023-02-29", false}, DateCase{"2100-02-29", false},
        DateCase{"2000-02-29", true}, DateCase{"2024-04-31", false}, DateCase{"2024-13-01", false},
        DateCase{"2024-00-10", false}, DateCase{"2024-01-00", false}, DateCase{"0001-01-01", true},
        DateCase{"0000-12-31", false}, DateCase{"6238-12-31", true}, DateCase{"6239-01-01", false},
        DateCase{"1827-01-01", true}, DateCase{"2024-1-01", false}, DateCase{"24-10-03", false},
        DateCase{"2024/10/03", false}, DateCase{"2024-10-03x", false},
        DateCase{"+024-10-03", false}, DateCase{"", false}, DateCase{"today", false}));

// Today from the clock is printed only in the years orv shows as they are;
// a year past 16 bits must not wrap into them.
TEST(PrintToday, ClockDatesOutsideTheYearsAreAnError) {
    const Result<LocalDate> last = printable_today(ClockDate{6238, 12, 31});
    ASSERT_TRUE(last) << last.error();
    EXPECT_EQ(last->year, 6238);
    EXPECT_EQ(last->month, 12);
    EXPECT_EQ(last->day, 31);
    EXPECT_TRUE(printable_today(ClockDate{1, 1, 1}));
    // The years are one below the range, one above it, 67560, whose low 16 bits are 2024 and so
    // would look valid if cut, and the largest 64-bit value.
    for (const int64_t year :
         {int64_t{0}, int64_t{6239}, int64_t{65536 + 2024}, std::numeric_limits<int64_t>::max()}) {
        const Result<LocalDate> today = printable_today(ClockDate{year, 10, 3});
        ASSERT_FALSE(today) << year;
        EXPECT_EQ(today.error(), "today's date lies outside the years 0001..6238; give --date");
    }
}

struct ErrorCase {
    std::vector<std::string_view> args;
    const char* message;
};

std::ostream& operator<<(std::ostream& os, const ErrorCase& c) {
    // The brackets show where each argument ends, so "F4 F11 F5" reads as one value and not three.
    for (std::string_view a : c.args) os << '[' << printable(a) << "] ";
    return os;
}

class PrintArgumentErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PrintArgumentErrors, NameTheProblemOnOneLine) {
    // parse_error gives an empty string for a valid command line and no case expects an empty
    // message, so input that is wrongly accepted fails too.
    EXPECT_EQ(parse_error(GetParam().args), GetParam().message);
}

// Key and format names are matched with their case, so 'enter' and 'PNG' are refused. A newline
// separates key names as a space does. An empty value after '=' and a value absent at the end of
// the line have different messages. The switch -lh is unknown here because no "--" comes before
// it.
INSTANTIATE_TEST_SUITE_P(
    Errors, PrintArgumentErrors,
    ::testing::Values(
        ErrorCase{{"--keys", "F4 F11 F5"}, "--keys: unknown key name 'F11'"},
        ErrorCase{{"--keys", "F4\nenter"}, "--keys: unknown key name 'enter'"},
        ErrorCase{{"--keys=F1 ab"}, "--keys: unknown key name 'ab'"},
        ErrorCase{{"--date", "2024-02-30"},
                  "--date '2024-02-30' is not a date YYYY-MM-DD in the years 0001..6238"},
        ErrorCase{{"--date=7000-01-01"},
                  "--date '7000-01-01' is not a date YYYY-MM-DD in the years 0001..6238"},
        ErrorCase{{"--format", "gif"}, "--format 'gif' is not one of text, ansi, html, png"},
        ErrorCase{{"--format=PNG"}, "--format 'PNG' is not one of text, ansi, html, png"},
        ErrorCase{{"--colour"}, "unknown option '--colour' (see --help)"},
        ErrorCase{{"-lh"}, "unknown option '-lh' (see --help)"},
        ErrorCase{{"2024-10-03"}, "unknown option '2024-10-03' (see --help)"},
        ErrorCase{{"--datum=2024-10-03"}, "unknown option '--datum=2024-10-03' (see --help)"},
        ErrorCase{{"--dates="}, "--dates needs a file name"},
        ErrorCase{{"--keys", "F8", "--dates"}, "option --dates needs a value"},
        ErrorCase{{"--format", "text", "--date"}, "option --date needs a value"},
        ErrorCase{{"--output="}, "--output needs a file name"},
        // User input cannot break the message into lines.
        ErrorCase{{"--format", "te\nxt"}, "--format 'te?xt' is not one of text, ansi, html, png"},
        // The first problem decides.
        ErrorCase{{"--format", "gif", "--date", "x"},
                  "--format 'gif' is not one of text, ansi, html, png"}));

TEST(PrintArguments, HelpAsksForTheUsageAndVersionForTheVersion) {
    const PrintArguments a = parse({"--help"});
    EXPECT_TRUE(a.usage);
    EXPECT_FALSE(a.version);
    for (const char* option : {"--date", "--keys", "--format", "--output", "--dates",
                               "--bidi-marks", "--help", "--version", "NO_COLOR"}) {
        // The usage text must name each of these, the environment variable included; a new option
        // belongs in this list as well.
        EXPECT_NE(print_usage().find(option), std::string::npos) << option;
    }
    const PrintArguments v = parse({"--version"});
    EXPECT_TRUE(v.version);
    EXPECT_FALSE(v.usage);
    EXPECT_EQ(print_version(), std::string("orv-print ") + ORV_VERSION_TEXT + "\n");
}

}  // namespace
}  // namespace orv
