#include "readings/reading_schedule.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "holidays/holiday_table.h"
#include "readings/window/readings_window.h"

namespace orv {
namespace {

// ---- next_regular_reading ------------------------------------------------

struct ReadingCase {
    int16_t k;
    int16_t new_year_weekday;
    int16_t month_count;
    int16_t cheshvan, kislev;
    int16_t shavuot_weekday;
    int16_t next_new_year_weekday;
    int16_t reading;  // expected result
};

std::ostream& operator<<(std::ostream& os, const ReadingCase& c) {
    return os << "k " << c.k << " w " << c.new_year_weekday << " months " << c.month_count
              << " cheshvan/kislev " << c.cheshvan << "/" << c.kislev << " shavuot "
              << c.shavuot_weekday << " next w " << c.next_new_year_weekday << " -> " << c.reading;
}

class NextRegularReading : public testing::TestWithParam<ReadingCase> {};

TEST_P(NextRegularReading, JoinsOrReadsSingly) {
    const ReadingCase& c = GetParam();
    MonthArray lengths{};
    fill_month_lengths(c.month_count, YEAR_REGULAR, lengths);
    lengths[1] = c.cheshvan;
    lengths[2] = c.kislev;
    int16_t k = c.k;
    EXPECT_EQ(next_regular_reading(k, c.new_year_weekday, c.month_count, lengths, c.shavuot_weekday,
                                   c.next_new_year_weekday),
              c.reading);
    // A joined reading leaves the counter on the pair's second half.
    EXPECT_EQ(k, c.reading >= 53 ? c.k + 1 : c.k);
}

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

ParshaSchedule schedule_of(int16_t year, Observance observance = Observance::diaspora) {
    const YearFacts y = compute_year_facts(year);
    const YearFacts next = compute_year_facts(static_cast<int16_t>(year + 1));
    const int16_t shavuot =
        compute_holidays(year, ViewMode::hebrew, y.data.month_lengths, next.data.month_lengths)
            .shavuot_weekday;
    const HebrewYearData& d = y.data;
    return build_parsha_schedule(d.molad_day[0], d.molad_hour[0], d.molad_part[0], d.months_before,
                                 d.month_count, d.month_lengths, shavuot, y.next_new_year_weekday,
                                 observance);
}

// A Sabbath named as the readings window names it.
struct Sabbath {
    int16_t month, day;
    std::string name;
    Reading reading{};
    friend bool operator==(const Sabbath& a, const Sabbath& b) {
        return a.month == b.month && a.day == b.day && a.name == b.name;
    }
    friend std::ostream& operator<<(std::ostream& os, const Sabbath& s) {
        return os << s.month << "/" << s.day << " " << s.name;
    }
};

// The Sabbaths up to the end marker.
std::vector<Sabbath> sabbaths(const ParshaSchedule& s) {
    std::vector<Sabbath> out;
    for (const ParshaEntry& e : s) {
        if (e.reading.is_none()) break;
        out.push_back({e.month, e.day, reading_text(Language::english, e.reading), e.reading});
    }
    return out;
}

int16_t find(const std::vector<Sabbath>& list, const std::string& name, Sabbath* at = nullptr) {
    int16_t count = 0;
    for (const Sabbath& s : list) {
        if (s.name != name) continue;
        if (at != nullptr && count == 0) *at = s;
        ++count;
    }
    return count;
}

std::vector<Sabbath> tail(const std::vector<Sabbath>& list, std::size_t n) {
    return {list.end() - static_cast<std::ptrdiff_t>(n), list.end()};
}

TEST(BuildParshaSchedule, Year5784) {
    // 13 months, new year Saturday, 383 days, Shavuot Wednesday, next new
    // year Thursday.
    const std::vector<Sabbath> s = sabbaths(schedule_of(5784));
    ASSERT_EQ(s.size(), 54u);
    EXPECT_EQ(s[0], (Sabbath{0, 29, "Bereshit"}));
    for (const char* single : {"Vayakel", "Pekude", "Tazria", "Metzora", "Achare Mot", "Kedoshim",
                               "Behar", "Bechukotai", "Hukkat", "Balak"})
        EXPECT_EQ(find(s, single), 1) << single;
    Sabbath at{};
    EXPECT_EQ(find(s, "Pesach", &at), 1);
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
    for (const Sabbath& e : s) EXPECT_EQ(e.name.find('-'), std::string::npos) << e;
}

TEST(BuildParshaSchedule, Year5587JoinsAllSeven) {
    // 12 months, new year Monday, Shavuot Friday, next new year Saturday.
    const std::vector<Sabbath> s = sabbaths(schedule_of(5587));
    EXPECT_EQ(s[0], (Sabbath{0, 27, "Bereshit"}));
    Sabbath at{};
    EXPECT_EQ(find(s, "Shavuot", &at), 1);
    EXPECT_EQ(at, (Sabbath{8, 7, "Shavuot"}));
    for (int16_t r = 53; r <= 59; ++r)
        EXPECT_EQ(find(s, PARSHA_NAMES[static_cast<std::size_t>(r)]), 1) << PARSHA_NAMES[r];
    EXPECT_EQ(
        tail(s, 4),
        (std::vector<Sabbath>{
            {0, 1, "Rosh Hashana"}, {0, 8, "Haazinu"}, {0, 15, "Succot"}, {0, 22, "Shemini Atz"}}));
}

// Israel keeps Pesach seven days and Shavuot one: a Sabbath on 22 Nissan or
// 7 Sivan has a weekly reading there, and Israel reads one ahead until it
// reads apart a pair the diaspora joins.
TEST(BuildParshaSchedule, IsraelReadsAheadAfterTheEighthDayOfPesach) {
    // 5782: 13 months, 15 Nissan a Saturday, Mattot-Mase joined.
    const std::vector<Sabbath> diaspora = sabbaths(schedule_of(5782));
    const std::vector<Sabbath> israel = sabbaths(schedule_of(5782, Observance::israel));
    ASSERT_EQ(israel.size(), diaspora.size());
    Sabbath at{};
    EXPECT_EQ(find(diaspora, "Pesach", &at), 2);
    EXPECT_EQ(find(israel, "Pesach", &at), 1);
    EXPECT_EQ(at, (Sabbath{7, 15, "Pesach"}));
    EXPECT_EQ(find(israel, "Achare Mot", &at), 1);
    EXPECT_EQ(at, (Sabbath{7, 22, "Achare Mot"}));
    EXPECT_EQ(find(diaspora, "Mattot-Mase"), 1);
    EXPECT_EQ(find(israel, "Mattot-Mase"), 0);
    EXPECT_EQ(find(israel, "Mattot"), 1);
    EXPECT_EQ(find(israel, "Mase"), 1);
    // The same Sabbaths; the readings differ from 22 Nissan until Devarim,
    // which both read.
    std::size_t eighth_day = 0;
    while (israel[eighth_day].name != "Achare Mot") ++eighth_day;
    std::size_t devarim = 0;
    while (diaspora[devarim].name != "Devarim") ++devarim;
    EXPECT_EQ(israel[devarim].name, "Devarim");
    for (std::size_t i = 0; i < diaspora.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(israel[i].month, diaspora[i].month);
        EXPECT_EQ(israel[i].day, diaspora[i].day);
        EXPECT_EQ(israel[i].name != diaspora[i].name, i >= eighth_day && i < devarim)
            << israel[i] << " / " << diaspora[i];
    }
}

TEST(BuildParshaSchedule, IsraelReadsOnTheSecondDayOfShavuot) {
    // 5587: Shavuot on Friday; the diaspora joins Hukkat-Balak for it.
    const std::vector<Sabbath> israel = sabbaths(schedule_of(5587, Observance::israel));
    Sabbath at{};
    EXPECT_EQ(find(israel, "Shavuot"), 0);
    EXPECT_EQ(find(israel, "Naso", &at), 1);
    EXPECT_EQ(at, (Sabbath{8, 7, "Naso"}));
    EXPECT_EQ(find(israel, "Hukkat-Balak"), 0);
    EXPECT_EQ(find(israel, "Hukkat"), 1);
    EXPECT_EQ(find(israel, "Balak"), 1);
    EXPECT_EQ(find(israel, "Mattot-Mase"), 1);
}

// Every schedule of the years the program reaches: entry 0 on the last
// Saturday of Tishre, Sabbaths a week apart, the
// readings once each in cycle order ending on Haazinu, the end marker right
// after the last Sabbath on or before Tishre 23 of the next year.
TEST(BuildParshaSchedule, EveryYearOf5585To5968) {
    const std::map<int16_t, int16_t> first_day = {{2, 27}, {3, 26}, {5, 24}, {7, 29}};
    std::map<std::size_t, int> sizes;

    const std::vector<std::pair<int16_t, Observance>> runs = [] {
        std::vector<std::pair<int16_t, Observance>> out;
        for (int16_t y = 5585; y <= 5968; ++y)
            for (const Observance o : {Observance::diaspora, Observance::israel})
                out.emplace_back(y, o);
        return out;
    }();
    for (const auto& [y, observance] : runs) {
        SCOPED_TRACE(std::to_string(y) + (observance == Observance::israel ? " israel" : ""));
        const YearFacts facts = compute_year_facts(y);
        const HebrewYearData& d = facts.data;
        const ParshaSchedule schedule = schedule_of(y, observance);
        const std::vector<Sabbath> s = sabbaths(schedule);
        ++sizes[s.size()];
        ASSERT_GE(s.size(), 50u);
        ASSERT_LT(s.size(), PARSHA_SCHEDULE_SIZE);
        const ParshaEntry& marker = schedule[s.size()];
        EXPECT_EQ(marker.month, 0);
        EXPECT_EQ(marker.day, 0);
        EXPECT_TRUE(marker.reading.is_none());

        EXPECT_EQ(s[0].day, first_day.at(d.new_year_weekday));
        // Day numbers from 1 Tishre of Y: consecutive entries a week apart.
        std::array<int, 14> start{};
        for (std::size_t m = 0; m < static_cast<std::size_t>(d.month_count); ++m)
            start[m + 1] = start[m] + d.month_lengths[m];
        int previous = -1;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const bool next_year = i > 0 && s[i].month == 0;
            const int n = (next_year ? facts.days : start[static_cast<std::size_t>(s[i].month)]) +
                          s[i].day - 1;
            if (i > 0) {
                EXPECT_EQ(n - previous, 7) << s[i];
            }
            previous = n;
        }
        EXPECT_LE(s.back().day, 23);
        EXPECT_GT(s.back().day + 7, 23);

        // Ordinary readings run 0..52 once each; a joined reading counts both.
        int16_t expected = 0;
        std::string last_reading;
        for (const Sabbath& e : s) {
            if (e.reading.is_festival()) continue;
            ASSERT_TRUE(e.reading.is_weekly()) << e;
            const int16_t r = e.reading.reading();
            static constexpr int16_t FIRST_OF_PAIR[] = {21, 26, 28, 31, 38, 41, 50};
            const int16_t single = r >= 53 ? FIRST_OF_PAIR[r - 53] : r;
            EXPECT_EQ(single, expected) << e;
            expected = static_cast<int16_t>(single + (r >= 53 ? 2 : 1));
            last_reading = e.name;
        }
        EXPECT_EQ(expected, 53);
        EXPECT_EQ(last_reading, "Haazinu");
    }
    std::vector<std::size_t> seen;
    for (const auto& [size, count] : sizes) seen.push_back(size);
    EXPECT_EQ(seen, (std::vector<std::size_t>{50, 51, 54, 55}));
}

}  // namespace
}  // namespace orv
