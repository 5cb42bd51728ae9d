/*
 * Checks how the text of a dates file becomes entries, how an event's Hebrew day becomes a date in
 * a given year, and where the file is looked for. Single lines run through one parameterized test
 * that expects either an entry or an exact error message; whole texts then check line numbers,
 * line ends, bad bytes, long lines and files in hebcal's format. Reading is all or nothing: the
 * first wrong line makes the whole result an error, so the tests check ok() before they touch the
 * entries. Expected entries come from two small builders that leave the line number to be filled
 * in by the test.
 */
#include "personal/dates_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "calendar/hebrew_calendar.h"

namespace orv::personal {

// An entry as a failing check prints it.
std::ostream& operator<<(std::ostream& os, const DatesEntry& e) {
    // This operator is outside the unnamed namespace because GoogleTest finds it by
    // argument-dependent lookup, which searches the namespace of DatesEntry itself.
    os << kind_word(e.kind) << " line " << e.line << " ";
    // An event has a Hebrew month and day, the other kinds a civil date and the sunset mark. Only
    // the fields that belong to the kind are printed, so two entries that differ in a field of the
    // other sort look alike here.
    if (e.kind == DateKind::event) {
        os << "month " << static_cast<int>(e.month) << " day " << e.day;
    } else {
        // The numbers are not padded: 0001-01-01 prints as 1-1-1.
        os << static_cast<int>(e.civil.year()) << "-" << static_cast<unsigned>(e.civil.month())
           << "-" << static_cast<unsigned>(e.civil.day())
           << (e.after_sunset ? " after-sunset" : "");
    }
    return os << " text '" << e.text << "'";
}

namespace {

using namespace std::chrono;
using enum HebrewMonth;

// Leaves line, month and day as a new entry has them. A test that compares whole entries must set
// line first.
DatesEntry civil_entry(DateKind kind, year_month_day day, bool after_sunset, std::string text) {
    DatesEntry e;
    e.kind = kind;
    e.civil = day;
    e.after_sunset = after_sunset;
    e.text = std::move(text);
    return e;
}

// Takes the day as an int, so that rows can use plain literals, and narrows it to the entry's
// int16_t. The civil date and the sunset mark stay as in a new entry.
DatesEntry event_entry(HebrewMonth month, int day, std::string text) {
    DatesEntry e;
    e.kind = DateKind::event;
    e.month = month;
    e.day = static_cast<int16_t>(day);
    e.text = std::move(text);
    return e;
}

// One line read alone: its entry, or its error.
struct LineCase {
    // Written without its line end, which the test adds.
    std::string line;
    // Decides which half of the test runs. With an entry, the error field is not looked at, so the
    // good rows leave it empty.
    std::optional<DatesEntry> entry;  // none: an error
    std::string error;                // after "dates:1: "
    friend std::ostream& operator<<(std::ostream& os, const LineCase& c) {
        return os << "line '" << c.line << "'";
    }
};

// One fixture serves both tables below, GoodLines and BadLines; a new row needs no new test body.
class OneLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(OneLine, ReadsAsExpected) {
    const LineCase& c = GetParam();
    // The second argument is the name that errors begin with, hence the "dates:1: " expected
    // below.
    const Result<DatesFile> got = read_dates(c.line + "\n", "dates");
    if (c.entry) {
        // ASSERT leaves the test on failure, so got-> below is reached only when there is a value.
        ASSERT_TRUE(got.ok()) << got.error();
        ASSERT_EQ(got->entries.size(), 1u);
        DatesEntry want = *c.entry;
        // The rows do not give a line number. The text has one line, and lines count from 1.
        want.line = 1;
        EXPECT_EQ(got->entries.front(), want);
    } else {
        ASSERT_FALSE(got.ok()) << got->entries.size() << " entries";
        // The whole message is compared, so rewording an error in the reader means changing its
        // rows here.
        EXPECT_EQ(got.error(), "dates:1: " + c.error);
    }
}

// Like the reader's input, the parts may form a day that does not exist; nothing here checks them.
constexpr year_month_day ymd(int y, unsigned m, unsigned d) {
    return year{y} / month{m} / day{d};
}

const DateKind Y = DateKind::yahrzeit, B = DateKind::birthday, A = DateKind::anniversary;

// The first word picks the form. A kind needs a date, a ':' and a text; a number starts hebcal's
// month day year; a month's name starts hebcal's month and day. In an event the number at one end
// is the day and the rest names the month: "Adar 1 14" is day 14 of "Adar 1", which is Adar I.
// Adar and Adar II share the value adar. A year is taken as written, so 57 is the year 57 and not
// 1957. Only hebcal's forms may lack a text.
INSTANTIATE_TEST_SUITE_P(
    GoodLines, OneLine,
    ::testing::Values(
        LineCase{"yahrzeit 1957-12-29: Menachem Mendel ben Yosef",
                 civil_entry(Y, ymd(1957, 12, 29), false, "Menachem Mendel ben Yosef"), ""},
        LineCase{"yahrzeit 1990-03-04 after-sunset: Sarah",
                 civil_entry(Y, ymd(1990, 3, 4), true, "Sarah"), ""},
        // The mark in either spelling and any case, the kind in any case.
        LineCase{"Anniversary 2010-06-20 After Sunset: Our wedding",
                 civil_entry(A, ymd(2010, 6, 20), true, "Our wedding"), ""},
        // The first ':' ends the date; later ones belong to the text.
        LineCase{"birthday\t2001-09-11:Dina: born 6:40 am  ",
                 civil_entry(B, ymd(2001, 9, 11), false, "Dina: born 6:40 am"), ""},
        LineCase{"birthday 0001-01-01: first day", civil_entry(B, ymd(1, 1, 1), false, "first day"),
                 ""},
        LineCase{"yahrzeit 9999-12-31: last day",
                 civil_entry(Y, ymd(9999, 12, 31), false, "last day"), ""},
        LineCase{"yahrzeit 2000-02-29: א׳ בן ב׳",
                 civil_entry(Y, ymd(2000, 2, 29), false, "א׳ בן ב׳"), ""},
        // An event's day stands first or last; the rest is the month.
        LineCase{"event 15 Shvat: Planting", event_entry(shvat, 15, "Planting"), ""},
        LineCase{"event Shvat 15: Planting", event_entry(shvat, 15, "Planting"), ""},
        // "Adar 1" alone is day 1 of Adar; with a day after it, it is Adar I.
        LineCase{"event Adar 1: Start cleaning", event_entry(adar, 1, "Start cleaning"), ""},
        LineCase{"event Adar 1 14: Purim Katan", event_entry(adar_i, 14, "Purim Katan"), ""},
        LineCase{"event 30 Adar I: Rosh Chodesh", event_entry(adar_i, 30, "Rosh Chodesh"), ""},
        LineCase{"event 14 Adar II: Purim", event_entry(adar, 14, "Purim"), ""},
        LineCase{"event 30 Cheshvan: long", event_entry(cheshvan, 30, "long"), ""},
        LineCase{"event 30 Kislev: long", event_entry(kislev, 30, "long"), ""},
        LineCase{"event 10 טבת: צום", event_entry(tevet, 10, "צום"), ""},
        LineCase{"event 14 אדר א׳: פורים קטן", event_entry(adar_i, 14, "פורים קטן"), ""},
        // The lines of hebcal -Y: month day year, blank-separated, text may be empty.
        LineCase{"12 29 1957 Menachem Mendel's yahrzeit.",
                 civil_entry(Y, ymd(1957, 12, 29), false, "Menachem Mendel's yahrzeit."), ""},
        LineCase{"06\t04\t1990\tzero padded", civil_entry(Y, ymd(1990, 6, 4), false, "zero padded"),
                 ""},
        LineCase{"6 1 57 A short year", civil_entry(Y, ymd(57, 6, 1), false, "A short year"), ""},
        LineCase{"6 2 1990", civil_entry(Y, ymd(1990, 6, 2), false, ""), ""},
        // The lines of hebcal -I: month in one word, day, text.
        LineCase{"Adar 1 Start cleaning kitchen for Passover.",
                 event_entry(adar, 1, "Start cleaning kitchen for Passover."), ""},
        LineCase{"Adar1 30 Rosh Chodesh", event_entry(adar_i, 30, "Rosh Chodesh"), ""},
        LineCase{"Adar2 7 Moshe", event_entry(adar, 7, "Moshe"), ""},
        LineCase{"Sh'vat 15 Planting", event_entry(shvat, 15, "Planting"), ""},
        LineCase{"nisan 14", event_entry(nissan, 14, ""), ""}));

// Errors quote the words as they stand in the line, so "6 5", which ends before its year, quotes
// an empty word. A civil date can fail in three ways: wrong shape, a day that is not in the
// calendar, or a year outside 1..9999. 30 Adar and 30 Tevet are refused here because no year has
// them, while 30 Cheshvan is a good line, since some years do. "Adar I 5 text" fails at 'I'
// because hebcal's form takes the month from one word.
INSTANTIATE_TEST_SUITE_P(
    BadLines, OneLine,
    ::testing::Values(
        LineCase{"yahrzeit 1957-12-29 Menachem", std::nullopt,
                 "no ':' before the text (yahrzeit YYYY-MM-DD: TEXT)"},
        LineCase{"event 15 Shvat Planting", std::nullopt,
                 "no ':' before the text (event DAY MONTH: TEXT)"},
        LineCase{"birthday: Dina", std::nullopt, "no date before ':' (birthday YYYY-MM-DD: TEXT)"},
        LineCase{"birthday 2001-09-11:", std::nullopt, "no text after ':'"},
        LineCase{"birthday 2001-09-11:   ", std::nullopt, "no text after ':'"},
        LineCase{"birthday 11/09/2001: Dina", std::nullopt,
                 "'11/09/2001' is not a date written YYYY-MM-DD"},
        LineCase{"birthday 2023-02-29: Dina", std::nullopt,
                 "2023-02-29 is not a day of the calendar"},
        LineCase{"yahrzeit 0000-12-31: x", std::nullopt,
                 "0000-12-31 is outside the supported years 0001..9999"},
        LineCase{"yahrzeit 10000-01-01: x", std::nullopt,
                 "10000-01-01 is outside the supported years 0001..9999"},
        LineCase{"yahrzeit 1990-03-04 after: x", std::nullopt,
                 "'after' after the date: only after-sunset may stand there"},
        LineCase{"yahrzeit 1990-03-04 at night: x", std::nullopt,
                 "'at night' after the date: only after-sunset may stand there"},
        LineCase{"event Shvat: x", std::nullopt,
                 "an event takes a day and a month (event DAY MONTH: TEXT)"},
        LineCase{"event First Shvat: x", std::nullopt,
                 "no day (a number 1..30) before or after the month (event DAY MONTH: TEXT)"},
        LineCase{"event 123 Shvat: x", std::nullopt, "'123' is not a day 1..30"},
        LineCase{"event 31 Shvat: x", std::nullopt, "'31' is not a day 1..30"},
        LineCase{"event 0 Shvat: x", std::nullopt, "'0' is not a day 1..30"},
        LineCase{"event 15 Shebat: x", std::nullopt, "'Shebat' is not a month's name"},
        LineCase{"event 15 5: x", std::nullopt,
                 "'5' is not a month's name (a month is named, since its number shifts in a leap "
                 "year)"},
        // The days a month has in no year.
        LineCase{"event 30 Adar: x", std::nullopt,
                 "Adar has 29 days in every year (30 Adar I is written Adar I)"},
        LineCase{"event 30 Adar II: x", std::nullopt,
                 "Adar has 29 days in every year (30 Adar I is written Adar I)"},
        LineCase{"event 30 Tevet: x", std::nullopt, "Tevet has 29 days in every year"},
        LineCase{"Elul 30 x", std::nullopt, "Elul has 29 days in every year"},
        // hebcal's forms, wrong.
        LineCase{"13 29 1957 x", std::nullopt,
                 "13 29 1957 (month day year) is not a day of the calendar"},
        LineCase{"2 30 1990 x", std::nullopt,
                 "2 30 1990 (month day year) is not a day of the calendar"},
        LineCase{"12-29-1957 x", std::nullopt,
                 "'12-29-1957' is not a month 1..12 (MONTH DAY YEAR TEXT)"},
        LineCase{"6 5 1990X glued", std::nullopt, "'1990X' is not a year (MONTH DAY YEAR TEXT)"},
        LineCase{"6 5", std::nullopt, "'' is not a year (MONTH DAY YEAR TEXT)"},
        LineCase{"6 5 0 x", std::nullopt,
                 "6 5 0 (month day year) is outside the supported years 1..9999"},
        LineCase{"Nisan", std::nullopt, "no day after the month (MONTH DAY TEXT)"},
        LineCase{"Adar I 5 text", std::nullopt, "'I' is not a day 1..30"},
        LineCase{"Birthdays 1990-01-01: x", std::nullopt,
                 "'Birthdays' is neither a kind (yahrzeit, birthday, anniversary, event) nor a "
                 "month's name"}));

// What the file's bytes do to its lines: each case's error, or its entries'
// line numbers and texts.
TEST(ReadDates, CommentsBlankLinesAndLineEnds) {
    const std::string text =
        "\xEF\xBB\xBF# a byte order mark before a comment\r\n"
        "\r\n"
        "   # an indented comment\n"
        "\t\n"
        "event 1 Nissan: one\r\n"
        "yahrzeit 1957-12-29: two";  // no newline at the end
    const Result<DatesFile> got = read_dates(text, "dates");
    ASSERT_TRUE(got.ok()) << got.error();
    ASSERT_EQ(got->entries.size(), 2u);
    EXPECT_EQ(got->entries[0].line, 5);
    EXPECT_EQ(got->entries[0].text, "one");
    EXPECT_EQ(got->entries[1].line, 6);
    EXPECT_EQ(got->entries[1].text, "two");

    // An empty file is a valid file with no entries, not an error.
    const Result<DatesFile> empty = read_dates("", "dates");
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->entries.empty());
}

TEST(ReadDates, TheFirstWrongLineIsTheOneError) {
    const Result<DatesFile> got = read_dates(
        "event 1 Nissan: one\nevent 2 Nissan: two\nevent 3 Nisan\nevent 40 Nissan: four\n",
        "/home/u/.config/orvanel/dates");
    ASSERT_FALSE(got.ok());
    EXPECT_EQ(got.error(),
              "/home/u/.config/orvanel/dates:3: no ':' before the text (event DAY MONTH: TEXT)");
}

// Byte positions count from 1 within the line, not within the file. "event 1 Nissan: " takes 16
// bytes, so a bad byte right after it is byte 17, and the one after "caf" is byte 20. For a
// sequence of several bytes the position is that of its first byte.
TEST(ReadDates, BytesThatAreNotTextNameTheirLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    using namespace std::string_literals;
    // The s suffix is needed for the row with \0: a plain literal would end at the NUL when made
    // into a string. The U+009B row is written as two literals because a hex escape takes in as
    // many hex digits as follow, and the 2 would otherwise become part of \x9B.
    const Case cases[] = {
        {"event 1 Nissan: one\nevent 2 Nissan: t\0wo\n"s, "dates:2: a NUL byte at byte 18"},
        // A stray byte of Latin-1, a cut sequence, an overlong '/', a
        // surrogate, a code point past U+10FFFF.
        {"event 1 Nissan: caf\xE9\n", "dates:1: bytes that are not UTF-8 at byte 20"},
        {"event 1 Nissan: \xD7\n", "dates:1: bytes that are not UTF-8 at byte 17"},
        {"event 1 Nissan: \xC0\xAF\n", "dates:1: bytes that are not UTF-8 at byte 17"},
        {"event 1 Nissan: \xE0\x80\xAF\n", "dates:1: bytes that are not UTF-8 at byte 17"},
        {"event 1 Nissan: \xED\xA0\x80\n", "dates:1: bytes that are not UTF-8 at byte 17"},
        {"event 1 Nissan: \xF4\x90\x80\x80\n", "dates:1: bytes that are not UTF-8 at byte 17"},
        // A terminal's escape, and a carriage return inside a line.
        {"event 1 Nissan: \x1B[2Jx\n", "dates:1: a control character (0x1B) at byte 17"},
        {"event 1 Nissan: a\rb\n", "dates:1: a control character (0x0D) at byte 18"},
        {"event 1 Nissan: \xC2\x9B"
         "2Jx\n",
         "dates:1: a control character (U+009B) at byte 17"},
        // In a comment too: a file with them is not a text file.
        {"# \xFF\n", "dates:1: bytes that are not UTF-8 at byte 3"},
    };
    for (const Case& c : cases) {
        const Result<DatesFile> got = read_dates(c.text, "dates");
        // A text that is wrongly accepted ends the test here, so the rows after it do not run; a
        // wrong message only records a failure and goes on.
        ASSERT_FALSE(got.ok()) << c.text;
        EXPECT_EQ(got.error(), c.error) << c.text;
    }
    // Four-byte UTF-8 and the tab are text.
    const Result<DatesFile> good = read_dates("event 1 Nissan: \xF0\x9F\x95\xAF\tcandle\n", "d");
    ASSERT_TRUE(good.ok()) << good.error();
    // The tab inside the text is kept as it is, though between the words of a date a tab only
    // separates.
    EXPECT_EQ(good->entries.at(0).text, "\xF0\x9F\x95\xAF\tcandle");
}

TEST(ReadDates, AVeryLongLineIsReadWhole) {
    const std::string name(200000, 'x');
    const Result<DatesFile> got =
        read_dates("birthday 2001-09-11: " + name + "\nevent 1 Nissan: next\n", "dates");
    ASSERT_TRUE(got.ok()) << got.error();
    ASSERT_EQ(got->entries.size(), 2u);
    EXPECT_EQ(got->entries[0].text, name);
    EXPECT_EQ(got->entries[1].line, 2);
}

// ORV_TEST_DATA_DIR is a macro that the build has to define. Binary mode keeps the bytes, line
// ends included, as they are on disk. A file that cannot be opened gives an empty string, which
// reads as a valid file without entries, so the failure then appears at the comparison with the
// expected list.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ORV_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Files that hebcal -Y and hebcal -I read without skipping a line
// (tests/personal/test_hebcal_files.py checks that), read back.
TEST(ReadDates, HebcalFilesAsTheyStand) {
    const Result<DatesFile> yahrzeits = read_dates(fixture("hebcal_yahrzeits"), "hebcal_yahrzeits");
    ASSERT_TRUE(yahrzeits.ok()) << yahrzeits.error();
    std::vector<DatesEntry> want = {
        civil_entry(Y, ymd(1957, 12, 29), false, "Menachem Mendel ben Yosef"),
        civil_entry(Y, ymd(1930, 5, 15), false, "Benjamin's yahrzeit"),
        civil_entry(Y, ymd(1990, 3, 4), false, "Rivka bat Avraham"),
        civil_entry(Y, ymd(1996, 2, 29), false, "Leap-day death"),
        civil_entry(Y, ymd(1934, 11, 6), false, "ייזכר: שלמה בן דוד"),
    };
    for (std::size_t i = 0; i < want.size(); ++i)
        want[i].line = static_cast<int>(i < 3 ? i + 1 : i + 2);
    // Compares the number of entries, their order and their contents in one step.
    EXPECT_EQ(yahrzeits->entries, want);

    const Result<DatesFile> events = read_dates(fixture("hebcal_events"), "hebcal_events");
    ASSERT_TRUE(events.ok()) << events.error();
    want = {
        event_entry(adar, 1, "Start cleaning kitchen for Passover."),
        event_entry(nissan, 14, "Search for chametz"),
        event_entry(adar_i, 30, "Rosh Chodesh Adar II, first day"),
        event_entry(cheshvan, 30, "Last of a long Cheshvan"),
        event_entry(kislev, 30, "Long Kislev"),
        event_entry(shvat, 15, "Planting"),
        event_entry(tishre, 10, "lower-case month"),
        event_entry(elul, 29, ""),
    };
    // In this file the entries stand on consecutive lines from the first.
    for (std::size_t i = 0; i < want.size(); ++i) want[i].line = static_cast<int>(i + 1);
    EXPECT_EQ(events->entries, want);
}

// The days an event falls on, where some years have the day and some do not.
// The civil dates are those hebcal -I gives for the same lines.
TEST(EventDate, FallsWhereTheYearHasTheDay) {
    // No civil date means that the event does not occur in that year.
    struct Case {
        HebrewMonth month;
        int day;
        int year;
        std::optional<year_month_day> civil;
    };
    const Case cases[] = {
        // 5784 is a leap year with short Cheshvan and Kislev; 5785 a common
        // year with long ones.
        {cheshvan, 30, 5784, std::nullopt},
        {cheshvan, 30, 5785, ymd(2024, 12, 1)},
        {kislev, 30, 5784, std::nullopt},
        {kislev, 30, 5785, ymd(2024, 12, 31)},
        {adar_i, 30, 5784, ymd(2024, 3, 10)},
        {adar_i, 30, 5785, std::nullopt},  // the common year's Adar has 29 days
        {adar_i, 6, 5785, ymd(2025, 3, 6)},
        {adar, 1, 5784, ymd(2024, 3, 11)},  // plain Adar: Adar II of a leap year
        {adar, 1, 5785, ymd(2025, 3, 1)},
        {shvat, 15, 5784, ymd(2024, 1, 25)},
    };
    for (const Case& c : cases) {
        const std::optional<HebrewDate> got = event_date(c.month, c.day, c.year);
        // Adds the case to any failure reported until the end of this turn of the loop, since the
        // checks below print only values.
        SCOPED_TRACE(::testing::Message() << "month " << static_cast<int>(c.month) << " day "
                                          << c.day << " year " << c.year);
        // Once both sides agree on whether there is a date, a value in got means that c.civil has
        // one too, which the dereference below relies on.
        ASSERT_EQ(got.has_value(), c.civil.has_value());
        if (got) {
            EXPECT_EQ(year_month_day{to_day(*got)}, *c.civil);
        }
    }
}

// An empty or relative XDG_CONFIG_HOME is passed over, and the path is built from the home
// directory with .config. With neither value there is no path at all, which the caller must be
// ready for.
TEST(DatesFilePath, FollowsXdgConfigHomeThenHome) {
    using Env = config::ConfigEnvironment;
    EXPECT_EQ(dates_file_path(Env{"/x/config", "/home/u"}), "/x/config/orvanel/dates");
    EXPECT_EQ(dates_file_path(Env{"", "/home/u"}), "/home/u/.config/orvanel/dates");
    EXPECT_EQ(dates_file_path(Env{"relative/dir", "/home/u"}), "/home/u/.config/orvanel/dates");
    EXPECT_EQ(dates_file_path(Env{std::nullopt, std::nullopt}), std::nullopt);
}

// 10,000 entries of every form, read: the time is printed for the record
// (no bound is checked, since a loaded machine would make it flake).
TEST(ReadDates, TenThousandEntries) {
    std::ostringstream file;
    file << "# generated\n";
    constexpr int ENTRIES = 10000;
    for (int i = 0; i < ENTRIES; ++i) {
        // Stays within 1..28, a day that every civil and Hebrew month has, so no generated line is
        // refused for its date.
        const int d = 1 + i % 28;
        switch (i % 5) {
            case 0:
                // 10 + i % 90 always has two digits, and 1 + i % 9 always one, so "19" and "-0"
                // complete them to YYYY-MM. For i = 5 the date is 1915-06-06.
                file << "yahrzeit 19" << 10 + i % 90 << "-0" << 1 + i % 9 << "-"
                     << (d < 10 ? "0" : "") << d << " after-sunset: אברהם בן שרה " << i << "\n";
                break;
            case 1:
                file << "birthday 2001-09-" << (d < 10 ? "0" : "") << d << ": Dina " << i << "\n";
                break;
            case 2:
                file << "event " << d << " Adar I: Purim Katan " << i << "\n";
                break;
            case 3:
                // Month and day go unpadded in hebcal's form: i = 13 gives "2 14 1957 Menachem
                // 13".
                file << 1 + i % 12 << " " << d << " 1957 Menachem " << i << "\n";
                break;
            default:
                file << "Sh'vat " << d << " Planting " << i << "\n";
                break;
        }
    }
    const std::string text = file.str();
    // The text is complete before the clock starts, so only the reading is measured. steady_clock
    // does not jump when the system time is set.
    const auto start = steady_clock::now();
    const Result<DatesFile> got = read_dates(text, "dates");
    const auto took = duration<double, std::milli>(steady_clock::now() - start).count();
    ASSERT_TRUE(got.ok()) << got.error();
    ASSERT_EQ(got->entries.size(), static_cast<std::size_t>(ENTRIES));
    EXPECT_EQ(got->entries.back().line, ENTRIES + 1);
    // 9999 % 5 is 4, so the last line comes from the default branch, and its text starts after the
    // day.
    EXPECT_EQ(got->entries.back().text, "Planting " + std::to_string(ENTRIES - 1));
    // Puts the time into the XML or JSON report as well, where a later run can be compared with
    // it.
    RecordProperty("milliseconds", std::to_string(took));
    std::cout << "read 10000 entries (" << text.size() << " bytes) in " << took << " ms\n";
}

}  // namespace
}  // namespace orv::personal
