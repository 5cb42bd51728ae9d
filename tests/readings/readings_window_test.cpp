// The readings window (F6): which Sabbath it starts at, how it runs on from
// one schedule into the next, how long names are laid out, and what the
// closing key leaves for the command loop.
#include "readings/window/readings_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "calendar/hebrew_text.h"
#include "platform/keys.h"
#include "tests/support/window_fixture.h"

namespace orv::test_support {
namespace {

constexpr Box ENGLISH_BOX{3, 56, 22, 12};
constexpr Box HEBREW_BOX{3, 12, 22, 12};

const Box& box_of(const WindowBench& bench) {
    return bench.program.state.language == Language::hebrew ? HEBREW_BOX : ENGLISH_BOX;
}

// Interior row `row` of the window as its ten bytes.
std::string interior_row(const WindowBench& bench, int16_t row) {
    const Box& b = box_of(bench);
    return screen_bytes(bench.screen(), static_cast<int16_t>(b.row + 1 + row),
                        static_cast<int16_t>(b.col + 1), 10);
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The six readings as shown, each as its first line and, when it has one,
// "/" and its second line.
std::vector<std::string> shown_readings(const WindowBench& bench) {
    std::vector<std::string> out;
    for (int16_t i = 0; i < 6; ++i) {
        std::string first = trimmed(interior_row(bench, static_cast<int16_t>(3 + 3 * i)));
        const std::string second = trimmed(interior_row(bench, static_cast<int16_t>(4 + 3 * i)));
        out.push_back(second.empty() ? first : first + "/" + second);
    }
    return out;
}

void open_readings(WindowBench& bench) {
    Program& p = bench.program;
    ASSERT_TRUE(bench.run_to_key_wait([&] { test_support::open_readings(p); }))
        << "the window did not wait for a key";
}

using Names = std::vector<std::string>;

// Tishre 5785 begins on a Thursday; its first Saturday, Tishre 3, closes the
// schedule of 5784, and the page runs on into 5785's own.
// ---- Names ---------------------------------------------------------------

TEST(ParshaNames, HebrewNamesAreDisplayOrderWithoutBlanksAtTheEnds) {
    // "בראשית", reversed.
    EXPECT_STREQ(PARSHA_NAMES_HE[0], "\x9A\x89\x99\x80\x98\x81");
    // "נצבים-וילך": the whole text reversed, final kaf first.
    EXPECT_STREQ(PARSHA_NAMES_HE[59], "\x8A\x8C\x89\x85-\x8D\x89\x81\x96\x90");
    // "שמיני עצרת", reversed.
    EXPECT_STREQ(FESTIVAL_SABBATH_NAMES_HE[5], "\x9A\x98\x96\x92 \x89\x90\x89\x8E\x99");
    auto check = [](const char* name) {
        ASSERT_NE(name, nullptr);
        const std::size_t n = std::strlen(name);
        ASSERT_GT(n, 0u);
        EXPECT_NE(name[0], ' ') << name;
        EXPECT_NE(name[n - 1], ' ') << name;
        for (std::size_t i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(name[i]);
            EXPECT_TRUE((c >= 0x80 && c <= 0x9A) || c == ' ' || c == '-') << name;
        }
    };
    for (const char* name : PARSHA_NAMES_HE) check(name);
    for (const char* name : FESTIVAL_SABBATH_NAMES_HE) check(name);
}

TEST(ParshaNames, LookupsFollowTheLanguage) {
    EXPECT_STREQ(parsha_name(Language::english, 0), "Bereshit");
    EXPECT_STREQ(parsha_name(Language::english, 52), "Haazinu");
    EXPECT_STREQ(parsha_name(Language::english, 53), "Vayakel-Pekude");
    EXPECT_STREQ(parsha_name(Language::english, 59), "Nitzavim-Vayelech");
    EXPECT_EQ(parsha_name(Language::hebrew, 37), PARSHA_NAMES_HE[37]);
    EXPECT_STREQ(festival_sabbath_name(Language::english, 3), "Yom Kipur");
    EXPECT_STREQ(festival_sabbath_name(Language::english, 5), "Shemini Atz");
    EXPECT_EQ(festival_sabbath_name(Language::hebrew, 2), FESTIVAL_SABBATH_NAMES_HE[2]);
}

TEST(ParshaNames, ReadingTextNamesEachKindOfReading) {
    EXPECT_STREQ(reading_text(Language::english, Reading::weekly(53)), "Vayakel-Pekude");
    EXPECT_EQ(reading_text(Language::hebrew, Reading::weekly(53)), PARSHA_NAMES_HE[53]);
    EXPECT_STREQ(reading_text(Language::english, Reading::festival(FestivalSabbath::yom_kippur)),
                 "Yom Kipur");
    EXPECT_EQ(reading_text(Language::hebrew, Reading::festival(FestivalSabbath::sukkot)),
              FESTIVAL_SABBATH_NAMES_HE[4]);
    EXPECT_EQ(reading_text(Language::english, Reading{}), nullptr);
}

TEST(ReadingsWindow, HebrewViewTishreStartsInThePreviousSchedule) {
    WindowBench bench(Language::english);
    bench.show_hebrew_month(5785, 0);
    open_readings(bench);
    expect_golden_box(bench, ENGLISH_BOX, "readings_window_tishre5785_en");
    EXPECT_EQ(shown_readings(bench),
              (Names{"Haazinu", "Yom Kipur", "Succot", "Bereshit", "Noah", "Lech L'cha"}));
}

TEST(ReadingsWindow, HebrewViewTishreInHebrewOrientation) {
    WindowBench bench(Language::hebrew);
    bench.show_hebrew_month(5785, 0);
    open_readings(bench);
    expect_golden_box(bench, HEBREW_BOX, "readings_window_tishre5785_he");
    EXPECT_EQ(interior_row(bench, 0), hebrew("  פרשיות  ").view());
    // Right-aligned in the field: "האזינו" ends in the last column.
    EXPECT_EQ(interior_row(bench, 3), hebrew("האזינו", 10).view());
    EXPECT_EQ(interior_row(bench, 6), hebrew("יום כיפור", 10).view());
    EXPECT_EQ(interior_row(bench, 18), hebrew("לך לך", 10).view());
}

// October 2024 begins on Elul 28 of 5784; its first Saturday, 5 October, is
// Tishre 3 of 5785, which the schedule of 5784 holds at its end.
TEST(ReadingsWindow, CivilMonthFromElulStartsInTishreOfTheNextYear) {
    WindowBench bench(Language::english);
    bench.show_civil_month(2024, 10);
    ASSERT_EQ(bench.program.context.hebrew_year, 5784);
    open_readings(bench);
    EXPECT_EQ(shown_readings(bench),
              (Names{"Haazinu", "Yom Kipur", "Succot", "Bereshit", "Noah", "Lech L'cha"}));
}

// Pages inside the year: in 5784 (13 months) Vayakel and Pekude, Tazria and
// Metzora are read apart, and Pesach takes the Sabbath of 27 April 2024.
TEST(ReadingsWindow, CivilMonthsWithinTheYear) {
    struct Case {
        int16_t month;
        Names names;
    };
    for (const Case& c :
         {Case{3, {"Ki Tisa", "Vayakel", "Pekude", "Vayikra", "Tzav", "Shemini"}},
          Case{4, {"Shemini", "Tazria", "Metzora", "Pesach", "Achare Mot", "Kedoshim"}}}) {
        WindowBench bench(Language::english);
        bench.show_civil_month(2024, c.month);
        open_readings(bench);
        EXPECT_EQ(shown_readings(bench), c.names) << "2024-" << c.month;
    }
}

// Tags that tell the entries of two small schedules apart, each standing for
// a reading of its own (its name is what the window shows).
constexpr const char* TAGS[] = {"p0", "p1", "p2", "pA", "pB", "pC", "c0", "c1", "c2",
                                "c3", "c4", "c5", "c6", "c7", "cX", "cY", "cZ", "cW"};
Reading tagged(std::string_view tag) {
    for (int16_t i = 0; i < static_cast<int16_t>(std::size(TAGS)); ++i)
        if (tag == TAGS[i]) return Reading::weekly(static_cast<int16_t>(i + 1));
    return Reading{};
}
Names names_of(const Names& tags) {
    Names out;
    for (const std::string& t : tags) out.push_back(reading_text(Language::english, tagged(t)));
    return out;
}

// For the choice of the starting Sabbath. previous: the year before, ending
// with Tishre 3, 10 and 17; current: from Tishre 24 to Tishre 19 of the year
// after.
struct Schedules {
    ParshaSchedule previous{};
    ParshaSchedule current{};
    Schedules() {
        const auto e = [](int16_t month, int16_t day, const char* tag) {
            return ParshaEntry{month, day, tagged(tag)};
        };
        const std::vector<ParshaEntry> prev = {e(0, 26, "p0"), e(1, 3, "p1"),  e(11, 25, "p2"),
                                               e(0, 3, "pA"),  e(0, 10, "pB"), e(0, 17, "pC")};
        const std::vector<ParshaEntry> cur = {e(0, 24, "c0"), e(1, 1, "c1"),  e(1, 8, "c2"),
                                              e(1, 15, "c3"), e(1, 22, "c4"), e(1, 29, "c5"),
                                              e(2, 6, "c6"),  e(2, 13, "c7"), e(11, 27, "cX"),
                                              e(0, 5, "cY"),  e(0, 12, "cZ"), e(0, 19, "cW")};
        std::copy(prev.begin(), prev.end(), previous.begin());
        std::copy(cur.begin(), cur.end(), current.begin());
    }
};

struct StartCase {
    const char* what;
    int16_t month;
    int16_t day;
    int16_t year_offset;  // the first Saturday's year - hebrew_year
    Names names;
    friend std::ostream& operator<<(std::ostream& os, const StartCase& c) {
        return os << c.what << " (" << c.month << ", " << c.day << ", +" << c.year_offset << ")";
    }
};

class StartingSabbath : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartingSabbath, ShowsSixEntriesFromTheRightPlace) {
    const StartCase& c = GetParam();
    WindowBench bench(Language::english);
    Program& p = bench.program;
    p.context.hebrew_year = 5785;
    const HebrewDate first_sabbath{static_cast<int16_t>(5785 + c.year_offset), c.month, c.day};
    const Schedules s;
    ASSERT_TRUE(bench.run_to_key_wait([&] {
        show_parshiot_window(p.platform.windows, p.platform.bios, p.state.language, 0x71, 0x07,
                             first_sabbath, p.context.hebrew_year, s.current, s.previous);
    }));
    EXPECT_EQ(shown_readings(bench), names_of(c.names));
}

INSTANTIATE_TEST_SUITE_P(
    ReadingsWindow, StartingSabbath,
    ::testing::Values(
        StartCase{"early Tishre, end of the previous year",
                  0,
                  3,
                  0,
                  {"pA", "pB", "pC", "c0", "c1", "c2"}},
        StartCase{"Tishre 24, the restart", 0, 24, 0, {"c0", "c1", "c2", "c3", "c4", "c5"}},
        StartCase{"another month", 1, 8, 0, {"c2", "c3", "c4", "c5", "c6", "c7"}},
        StartCase{
            "Elul, running past the year's end", 11, 27, 0, {"cX", "cY", "cZ", "cW", "c0", "c1"}},
        StartCase{
            "Tishre of the next year, civil view", 0, 5, 1, {"cY", "cZ", "cW", "c0", "c1", "c2"}},
        StartCase{"no matching entry", 1, 2, 0, {"c0", "c1", "c2", "c3", "c4", "c5"}},
        StartCase{
            "no match in the previous schedule", 0, 5, 0, {"c0", "c1", "c2", "c3", "c4", "c5"}}));

// One reading name laid out in the ten-column field: the lines as the window
// shows them, each placed at its column.
struct NameCase {
    Language language;
    std::string name;  // as stored (Hebrew: display order)
    Reading reading;   // the reading of that name
    std::string first;
    int16_t first_col;
    std::string second;  // empty: one line
    int16_t second_col;
    friend std::ostream& operator<<(std::ostream& os, const NameCase& c) {
        return os << (c.language == Language::hebrew ? "he " : "en ") << '"' << c.name << '"';
    }
};

std::string placed(const std::string& text, int16_t col) {
    std::string row(10, ' ');
    for (std::size_t i = 0; i < text.size() && col + i < 10; ++i) row[col + i] = text[i];
    return row;
}

// The reading or festival Sabbath that `language` names `name`; none when
// no table has it.
Reading reading_named(Language language, std::string_view name) {
    for (int16_t r = 0; r < static_cast<int16_t>(READING_COUNT); ++r)
        if (name == parsha_name(language, r)) return Reading::weekly(r);
    for (int16_t f = 0; f < static_cast<int16_t>(FESTIVAL_SABBATH_COUNT); ++f)
        if (name == festival_sabbath_name(language, f))
            return Reading::festival(static_cast<FestivalSabbath>(f));
    return Reading{};
}

NameCase en(const char* name, const char* first, const char* second = "") {
    return {Language::english, name, reading_named(Language::english, name), first, 0, second, 0};
}
NameCase he(std::string_view name, std::string_view first, int16_t first_col,
            std::string_view second = "", int16_t second_col = 0) {
    return {Language::hebrew,   std::string(name), reading_named(Language::hebrew, name),
            std::string(first), first_col,         std::string(second),
            second_col};
}

class ParshaNameLayout : public ::testing::TestWithParam<NameCase> {};

TEST_P(ParshaNameLayout, FitsTheFieldOnOneOrTwoLines) {
    const NameCase& c = GetParam();
    ASSERT_FALSE(c.reading.is_none()) << "no reading is named " << c.name;
    WindowBench bench(c.language);
    Program& p = bench.program;
    ParshaSchedule s{};
    s[0] = {1, 1, c.reading};
    Window* w = p.platform.windows.wn_create(0, 3, 56, 10, 20, 0x71, 0x07);
    put_parsha_name(p.platform.windows, p.state.language, w, 0, 10, 3, 0, s);
    const Screen& screen = p.platform.screen;
    EXPECT_EQ(screen_bytes(screen, 7, 57, 10), placed(c.first, c.first_col));
    EXPECT_EQ(screen_bytes(screen, 8, 57, 10), placed(c.second, c.second_col));
    // Nothing spills past the window's right edge.
    EXPECT_EQ(screen.at(7, 68).ch, ' ');
    EXPECT_EQ(screen.at(8, 68).ch, ' ');
}

INSTANTIATE_TEST_SUITE_P(
    ReadingsWindow, ParshaNameLayout,
    ::testing::Values(
        en("Behalot'cha", "Behalot'ch", "a"), en("Shelach L'cha", "Shelach", " L'cha"),
        en("Vayakel-Pekude", "Vayakel", "-Pekude"), en("Tazria-Metzora", "Tazria", "-Metzora"),
        en("Achare Mot-Kedoshim", "Achare", " Mot-Kedos"),
        en("Behar-Bechukotai", "Behar", "-Bechukota"), en("Hukkat-Balak", "Hukkat", "-Balak"),
        en("Mattot-Mase", "Mattot", "-Mase"), en("Nitzavim-Vayelech", "Nitzavim", "-Vayelech"),
        en("Rosh Hashana", "Rosh", " Hashana"), en("Shemini Atz", "Shemini", " Atz"),
        en("Vayishlach", "Vayishlach"), en("Vaetchanan", "Vaetchanan"),
        en("Bechukotai", "Bechukotai"), en("Haye Sarah", "Haye Sarah"),
        en("Lech L'cha", "Lech L'cha"), en("Achare Mot", "Achare Mot"), en("Noah", "Noah"),
        he(hebrew("ויקהל-פקודי").view(), hebrew("פקודי").view(), 0, hebrew("ויקהל-").view(), 4),
        he(hebrew("תזריע-מצורע").view(), hebrew("מצורע").view(), 0, hebrew("תזריע-").view(), 4),
        he(hebrew("אחרי מות-קדושים").view(), hebrew("קדושים").view(), 0, hebrew("אחרי מות-").view(),
           1),
        he(hebrew("שמיני עצרת").view(), hebrew("שמיני עצרת").view(), 0),
        he(hebrew("נצבים-וילך").view(), hebrew("נצבים-וילך").view(), 0),
        he(hebrew("ראש השנה").view(), hebrew("ראש השנה").view(), 2),
        he(hebrew("נח").view(), hebrew("נח").view(), 8)));

// The key that closes the window is returned; only Left and Right ask the
// command loop to step and reopen.
TEST(ReadingsWindow, ClosingKeySetsReadingsRepeat) {
    struct Case {
        uint16_t key;
        int16_t repeat;
    };
    for (const Case& c : {Case{KeyWord::LEFT, 1}, Case{KeyWord::RIGHT, 1}, Case{KeyWord::ESC, 0},
                          Case{KeyWord::ENTER, 0}, Case{KeyWord::F4, 0}, Case{KeyWord::UP, 0}}) {
        WindowBench bench(Language::english, ViewMode::civil, {c.key});
        bench.show_civil_month(2024, 10);
        Program& p = bench.program;
        const ReadingsClosing got = test_support::open_readings(p);
        EXPECT_EQ(got.key, c.key);
        EXPECT_EQ(got.readings_repeat, c.repeat) << std::hex << c.key;
    }
}

}  // namespace
}  // namespace orv::test_support
