/*
 * Checks how a year's Sabbath readings are named and laid out, at three levels: the name tables
 * and their lookups, the rule that joins two readings or reads one alone, and the whole schedule
 * from late Tishre into Tishre of the next year. For the last, schedule_of derives the inputs of a
 * year and builds its schedule, sabbaths copies the named entries into a list, and find and tail
 * query that list. Some years are checked by name and date, then a sweep of years against general
 * rules. Readings are numbered 0 to 52 alone and 53 to 59 joined; months count from 0, Tishre.
 */
#include "readings/parsha_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "holidays/holiday_table.h"

namespace orv {
namespace {

// ---- Names ---------------------------------------------------------------

TEST(ParshaNames, HebrewNamesAreDisplayOrderWithoutBlanksAtTheEnds) {
    // "בראשית", reversed.
    EXPECT_STREQ(PARSHA_NAMES_HE[0], "\x9A\x89\x99\x80\x98\x81");
    // "נצבים-וילך": the whole text reversed, final kaf first.
    EXPECT_STREQ(PARSHA_NAMES_HE[59], "\x8A\x8C\x89\x85-\x8D\x89\x81\x96\x90");
    // "שמיני עצרת", reversed.
    EXPECT_STREQ(FESTIVAL_SABBATH_NAMES_HE[5], "\x9A\x98\x96\x92 \x89\x90\x89\x8E\x99");
    // A failed ASSERT leaves only the lambda, so the loops below still check the remaining names.
    // The length has to be proved above zero before name[n - 1] is read.
    auto check = [](const char* name) {
        ASSERT_NE(name, nullptr);
        const std::size_t n = std::strlen(name);
        ASSERT_GT(n, 0u);
        EXPECT_NE(name[0], ' ') << name;
        EXPECT_NE(name[n - 1], ' ') << name;
        for (std::size_t i = 0; i < n; ++i) {
            // Plain char may be signed; a byte such as 0x9A would then be negative and fail the
            // lower bound.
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
    // EXPECT_EQ compares addresses here, so the lookup must hand out the table's own pointer, not
    // a copy of the text.
    EXPECT_EQ(parsha_name(Language::hebrew, 37), PARSHA_NAMES_HE[37]);
    EXPECT_STREQ(festival_sabbath_name(Language::english, 3), "Yom Kipur");
    EXPECT_STREQ(festival_sabbath_name(Language::english, 5), "Shemini Atz");
    EXPECT_EQ(festival_sabbath_name(Language::hebrew, 2), FESTIVAL_SABBATH_NAMES_HE[2]);
}

// ---- next_regular_reading ------------------------------------------------

struct ReadingCase {
    int16_t k;
    // Weekdays count Monday as 2, Thursday as 5 and Saturday as 7.
    int16_t new_year_weekday;
    int16_t month_count;
    int16_t cheshvan, kislev;
    // Weekday of the first day of Shavuot; 6, Friday, puts the second day on the Sabbath.
    int16_t shavuot_weekday;
    int16_t next_new_year_weekday;
    int16_t reading;  // expected result
};

// GoogleTest prints a failing row through this operator instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const ReadingCase& c) {
    return os << "k " << c.k << " w " << c.new_year_weekday << " months " << c.month_count
              << " cheshvan/kislev " << c.cheshvan << "/" << c.kislev << " shavuot "
              << c.shavuot_weekday << " next w " << c.next_new_year_weekday << " -> " << c.reading;
}

class NextRegularReading : public testing::TestWithParam<ReadingCase> {};

TEST_P(NextRegularReading, JoinsOrReadsSingly) {
    const ReadingCase& c = GetParam();
    MonthArray lengths{};
    // Has to come before the two overrides, which it would otherwise overwrite.
    fill_month_lengths(c.month_count, YEAR_REGULAR, lengths);
    lengths[1] = c.cheshvan;
    lengths[2] = c.kislev;
    // The function changes its counter argument, so it gets a copy of the row's value. Starting
    // from 21, a joined result is 53 and leaves 22; a single result is 21 and leaves 21.
    int16_t k = c.k;
    EXPECT_EQ(next_regular_reading(k, c.new_year_weekday, c.month_count, lengths, c.shavuot_weekday,
                                   c.next_new_year_weekday),
              c.reading);
    // A joined reading leaves the counter on the pair's second half.
    EXPECT_EQ(k, c.reading >= 53 ? c.k + 1 : c.k);
}

// Pairs start at 21, 26, 28, 31, 38, 41 and 50, and neighbouring rows vary the conditions of one
// pair. For 41, a leap year or a Thursday start alone still joins; only both together keep the
// readings apart.
INSTANTIATE_TEST_SUITE_P(
    Rules, NextRegularReading,
    testing::Values(
        ReadingCase{20, 2, 12, 29, 29, 1, 2, 20},  // no pair starts here
        ReadingCase{21, 2, 12, 29, 30, 1, 2, 53},  // common year: Vayakel-Pekude
        ReadingCase{21, 2, 13, 29, 30, 1, 2, 21},  // leap year: single
        ReadingCase{21, 5, 12, 30, 30, 1, 3, 21},  // Thursday, full Cheshvan and Kislev
        ReadingCase{21, 5, 12, 29, 30, 1, 3, 53},  // Thursday, regular
        ReadingCase{21, 7, 12, 30, 30, 1, 3, 53},  // full months, not Thursday
        ReadingCase{26, 2, 12, 29, 30, 1, 2, 54}, ReadingCase{26, 2, 13, 29, 30, 1, 2, 26},
        ReadingCase{28, 2, 12, 29, 30, 1, 2, 55}, ReadingCase{28, 2, 13, 29, 30, 1, 2, 28},
        ReadingCase{31, 2, 12, 29, 30, 1, 2, 56}, ReadingCase{31, 2, 13, 29, 30, 1, 2, 31},
        ReadingCase{38, 2, 12, 29, 30, 6, 7, 57},  // Shavuot Friday: second day a Sabbath
        ReadingCase{38, 2, 12, 29, 30, 5, 7, 38}, ReadingCase{38, 2, 13, 29, 30, 1, 2, 38},
        ReadingCase{41, 5, 13, 29, 29, 1, 3, 41},  // leap year beginning Thursday
        ReadingCase{41, 5, 12, 30, 30, 1, 3, 58}, ReadingCase{41, 7, 13, 29, 29, 1, 5, 58},
        ReadingCase{50, 2, 12, 29, 30, 1, 2, 50},  // next new year Monday
        ReadingCase{50, 2, 12, 29, 30, 1, 3, 50},  // Tuesday
        ReadingCase{50, 2, 12, 29, 30, 1, 5, 59},  // Thursday
        ReadingCase{50, 2, 12, 29, 30, 1, 7, 59},  // Saturday
        ReadingCase{52, 2, 12, 29, 30, 1, 7, 52}));

// ---- build_parsha_schedule -----------------------------------------------

ParshaSchedule schedule_of(int16_t year, Language language = Language::english) {
    const YearFacts y = compute_year_facts(year);
    // The next year is needed because compute_holidays takes the month lengths of both years.
    const YearFacts next = compute_year_facts(static_cast<int16_t>(year + 1));
    const int16_t shavuot =
        compute_holidays(year, ViewMode::hebrew, y.data.month_lengths, next.data.month_lengths)
            .shavuot_weekday;
    const HebrewYearData& d = y.data;
    return build_parsha_schedule(d.molad_day[0], d.molad_hour[0], d.molad_part[0], d.months_before,
                                 d.month_count, d.month_lengths, shavuot, y.next_new_year_weekday,
                                 language);
}

struct Sabbath {
    int16_t month, day;
    // Held as std::string so that the defaulted comparison looks at the text rather than at an
    // address.
    std::string name;
    friend bool operator==(const Sabbath&, const Sabbath&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Sabbath& s) {
        return os << s.month << "/" << s.day << " " << s.name;
    }
};

// The Sabbaths up to the first entry without a name.
std::vector<Sabbath> sabbaths(const ParshaSchedule& s) {
    std::vector<Sabbath> out;
    for (const ParshaEntry& e : s) {
        // A null name marks the end; going on would also build a std::string from a null pointer.
        if (e.name == nullptr) break;
        out.push_back({e.month, e.day, e.name});
    }
    return out;
}

// Returns how many entries bear the name and stores the first of them in at. Without a match, at
// keeps its old value, so callers check the count as well.
int16_t find(const std::vector<Sabbath>& list, const std::string& name, Sabbath* at = nullptr) {
    int16_t count = 0;
    for (const Sabbath& s : list) {
        if (s.name != name) continue;
        if (at != nullptr && count == 0) *at = s;
        ++count;
    }
    return count;
}

// n must not exceed the list's size, or the range would start before the list.
std::vector<Sabbath> tail(const std::vector<Sabbath>& list, std::size_t n) {
    return {list.end() - static_cast<std::ptrdiff_t>(n), list.end()};
}

TEST(BuildParshaSchedule, Year5784) {
    // 13 months, new year Saturday, 383 days, Shavuot Wednesday, next new
    // year Thursday.
    const std::vector<Sabbath> s = sabbaths(schedule_of(5784));
    // From Tishre 29 (day 28, counting from 0) to Tishre 17 of the next year (383 + 16 = 399) is
    // 371 days, or 53 weeks, hence 54 Sabbaths.
    ASSERT_EQ(s.size(), 54u);
    EXPECT_EQ(s[0], (Sabbath{0, 29, "Bereshit"}));
    for (const char* single : {"Vayakel", "Pekude", "Tazria", "Metzora", "Achare Mot", "Kedoshim",
                               "Behar", "Bechukotai", "Hukkat", "Balak"})
        EXPECT_EQ(find(s, single), 1) << single;
    Sabbath at{};
    EXPECT_EQ(find(s, "Pesach", &at), 1);
    // Month numbers are positions within the year: Nissan is 7 in this leap year but 6 in a common
    // year such as 5785.
    EXPECT_EQ(at, (Sabbath{7, 19, "Pesach"}));
    EXPECT_EQ(find(s, "Mattot-Mase", &at), 1);
    EXPECT_EQ(at, (Sabbath{10, 28, "Mattot-Mase"}));
    EXPECT_EQ(find(s, "Nitzavim-Vayelech", &at), 1);
    EXPECT_EQ(at, (Sabbath{12, 25, "Nitzavim-Vayelech"}));
    EXPECT_EQ(tail(s, 3),
              (std::vector<Sabbath>{{0, 3, "Haazinu"}, {0, 10, "Yom Kipur"}, {0, 17, "Succot"}}));
}

TEST(BuildParshaSchedule, Year5785) {
    // 12 months, new year Thursday, 355 days, Shavuot Monday, next new year
    // Tuesday.
    const std::vector<Sabbath> s = sabbaths(schedule_of(5785));
    ASSERT_EQ(s.size(), 51u);
    EXPECT_EQ(s[0], (Sabbath{0, 24, "Bereshit"}));
    Sabbath at{};
    // Thursday with 355 days keeps Vayakel and Pekude apart. The next new year on Tuesday splits
    // the last pair across the year's end, so Vayelech falls in month 0.
    for (const Sabbath& want :
         {Sabbath{5, 22, "Vayakel"}, Sabbath{5, 29, "Pekude"}, Sabbath{6, 21, "Pesach"},
          Sabbath{11, 27, "Nizavim"}, Sabbath{0, 5, "Vayelech"}}) {
        EXPECT_EQ(find(s, want.name, &at), 1) << want;
        EXPECT_EQ(at, want);
    }
    for (const char* joined :
         {"Tazria-Metzora", "Achare Mot-Kedoshim", "Behar-Bechukotai", "Mattot-Mase"})
        EXPECT_EQ(find(s, joined), 1) << joined;
    EXPECT_EQ(find(s, "Vayakel-Pekude"), 0);
    EXPECT_EQ(find(s, "Nitzavim-Vayelech"), 0);
    EXPECT_EQ(tail(s, 2), (std::vector<Sabbath>{{0, 12, "Haazinu"}, {0, 19, "Succot"}}));
}

TEST(BuildParshaSchedule, Year5592JoinsNothing) {
    // 13 months, new year Thursday, 383 days, next new year Tuesday.
    const std::vector<Sabbath> s = sabbaths(schedule_of(5592));
    EXPECT_EQ(s.size(), 55u);
    // A hyphen in the name is what gives away a joined reading.
    for (const Sabbath& e : s) EXPECT_EQ(e.name.find('-'), std::string::npos) << e;
}

TEST(BuildParshaSchedule, Year5587JoinsAllSeven) {
    // 12 months, new year Monday, Shavuot Friday, next new year Saturday.
    const std::vector<Sabbath> s = sabbaths(schedule_of(5587));
    EXPECT_EQ(s[0], (Sabbath{0, 27, "Bereshit"}));
    Sabbath at{};
    EXPECT_EQ(find(s, "Shavuot", &at), 1);
    // Shavuot begins on Friday, 6 Sivan, so the Sabbath is its second day, the 7th.
    EXPECT_EQ(at, (Sabbath{8, 7, "Shavuot"}));
    for (int16_t r = 53; r <= 59; ++r)
        EXPECT_EQ(find(s, PARSHA_NAMES[static_cast<std::size_t>(r)]), 1) << PARSHA_NAMES[r];
    EXPECT_EQ(
        tail(s, 4),
        (std::vector<Sabbath>{
            {0, 1, "Rosh Hashana"}, {0, 8, "Haazinu"}, {0, 15, "Succot"}, {0, 22, "Shemini Atz"}}));
}

TEST(BuildParshaSchedule, HebrewScheduleNamesTheSameReadings) {
    const ParshaSchedule en = schedule_of(5784);
    const ParshaSchedule he = schedule_of(5784, Language::hebrew);
    // Keyed by English text, which works only while no reading and festival share a name.
    std::map<std::string, const char*> to_hebrew;
    for (std::size_t i = 0; i < READING_COUNT; ++i) to_hebrew[PARSHA_NAMES[i]] = PARSHA_NAMES_HE[i];
    for (std::size_t i = 0; i < 6; ++i)
        to_hebrew[FESTIVAL_SABBATH_NAMES[i]] = FESTIVAL_SABBATH_NAMES_HE[i];
    for (std::size_t i = 0; i < en.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(he[i].month, en[i].month);
        EXPECT_EQ(he[i].day, en[i].day);
        if (en[i].name == nullptr) {
            EXPECT_EQ(he[i].name, nullptr);
            // Both schedules must end at the same index; the entries after the marker are not
            // compared.
            break;
        }
        EXPECT_EQ(he[i].name, to_hebrew.at(en[i].name));
    }
}

// Every schedule of the years the program reaches: entry 0 on the last
// Saturday of Tishre, Sabbaths a week apart, the
// readings once each in cycle order ending on Haazinu, the end marker right
// after the last Sabbath on or before Tishre 23 of the next year.
TEST(BuildParshaSchedule, EveryYearOf5585To5968) {
    // Day of the last Saturday in Tishre by weekday of 1 Tishre: from a Thursday the Saturdays are
    // 3, 10, 17 and 24. Another weekday makes at() throw, which fails the test.
    const std::map<int16_t, int16_t> first_day = {{2, 27}, {3, 26}, {5, 24}, {7, 29}};
    std::map<std::string, int16_t> reading_index;
    for (int16_t i = 0; i < static_cast<int16_t>(READING_COUNT); ++i)
        reading_index[PARSHA_NAMES[static_cast<std::size_t>(i)]] = i;
    const std::vector<std::string> festivals(FESTIVAL_SABBATH_NAMES.begin(),
                                             FESTIVAL_SABBATH_NAMES.end());
    std::map<std::size_t, int> sizes;

    for (int16_t y = 5585; y <= 5968; ++y) {
        SCOPED_TRACE(y);
        const YearFacts facts = compute_year_facts(y);
        const HebrewYearData& d = facts.data;
        const ParshaSchedule schedule = schedule_of(y);
        const std::vector<Sabbath> s = sabbaths(schedule);
        ++sizes[s.size()];
        ASSERT_GE(s.size(), 50u);
        // Strictly less, so that a slot remains for the end marker read next.
        ASSERT_LT(s.size(), PARSHA_SCHEDULE_SIZE);
        const ParshaEntry& marker = schedule[s.size()];
        EXPECT_EQ(marker.month, 0);
        EXPECT_EQ(marker.day, 0);

        EXPECT_EQ(s[0].day, first_day.at(d.new_year_weekday));
        // Day numbers from 1 Tishre of Y: consecutive entries a week apart.
        std::array<int, 14> start{};
        // Running totals give the day on which each month starts; 13 months need 14 slots.
        for (std::size_t m = 0; m < static_cast<std::size_t>(d.month_count); ++m)
            start[m + 1] = start[m] + d.month_lengths[m];
        int previous = -1;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // Entry 0 is the last Saturday of this Tishre, so a later month 0 belongs to the next
            // year. In 5784, Haazinu on {0, 3} becomes 383 + 3 - 1 = 385.
            const bool next_year = i > 0 && s[i].month == 0;
            const int n = (next_year ? facts.days : start[static_cast<std::size_t>(s[i].month)]) +
                          s[i].day - 1;
            if (i > 0) {
                EXPECT_EQ(n - previous, 7) << s[i];
            }
            previous = n;
        }
        EXPECT_LE(s.back().day, 23);
        // With the line above, this puts the last Sabbath on 17 to 23 Tishre. 5784 ends on the
        // 17th, and 5785 starts a week later on the 24th.
        EXPECT_GT(s.back().day + 7, 23);

        // Ordinary readings run 0..52 once each; a joined reading counts both.
        int16_t expected = 0;
        std::string last_reading;
        for (const Sabbath& e : s) {
            // Festival Sabbaths take a week without advancing the reading cycle.
            if (std::find(festivals.begin(), festivals.end(), e.name) != festivals.end()) continue;
            ASSERT_TRUE(reading_index.count(e.name)) << e;
            const int16_t r = reading_index.at(e.name);
            static constexpr int16_t FIRST_OF_PAIR[] = {21, 26, 28, 31, 38, 41, 50};
            // Maps a joined reading to its first half: 59 gives 50, and the next reading expected
            // is then 52.
            const int16_t single = r >= 53 ? FIRST_OF_PAIR[r - 53] : r;
            EXPECT_EQ(single, expected) << e;
            expected = static_cast<int16_t>(single + (r >= 53 ? 2 : 1));
            last_reading = e.name;
        }
        // One past 52, so no reading was left out at the end of the cycle.
        EXPECT_EQ(expected, 53);
        EXPECT_EQ(last_reading, "Haazinu");
    }
    std::vector<std::size_t> seen;
    // The map yields its keys in ascending order, so the comparison requires these four sizes to
    // occur and no others.
    for (const auto& [size, count] : sizes) seen.push_back(size);
    EXPECT_EQ(seen, (std::vector<std::size_t>{50, 51, 54, 55}));
}

}  // namespace
}  // namespace orv
