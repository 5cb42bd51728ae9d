/*
 * Checks which lightings, havdalahs and fast times fall on a given civil day, in Israel and in the
 * diaspora. Each table row gives a date, an observance and the expected words; candle_days_on
 * finds the date's Hebrew year, builds that year's whole list and turns the entries of that one
 * day into text. The texts are compared as a list, so their order and number count as well as
 * their wording.
 */
#include "holidays/candle_days.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace orv {
namespace {

using std::chrono::sys_days;

// The candle days of a civil day, as "kind" words (with a Chanukah evening's
// count and time, a fast's beginning at sunset).
std::vector<std::string> candle_days_on(int y, unsigned m, unsigned d, Observance o) {
    const sys_days day{std::chrono::year{y} / static_cast<int>(m) / static_cast<int>(d)};
    // The day is sought only in the Hebrew year that holds it. 1 October 2027 is still 29 Elul
    // 5787, so Rosh Hashana's first candles must be in the list of 5787, not of 5788.
    const int16_t year = to_hebrew(day).year;
    const YearShape shape = year_shape(year);
    static const char* const KINDS[] = {"candles",     "candles at night", "havdalah",
                                        "fast begins", "fast ends",        "chanukah"};
    // Both word tables are indexed by an enumerator's value, so a change of order in CandleKind or
    // in the enum of chanukah_time must be made here too.
    static const char* const TIMES[] = {"nightfall", "before sabbath", "after sabbath"};
    std::vector<std::string> out;
    for (const CandleDay& c : year_candle_days(shape, o)) {
        // Entries count days from 0 at 1 Tishre: 2 October 2027 matches day 0 of 5788.
        if (shape.new_year + std::chrono::days{c.day} != day) continue;
        std::string text = KINDS[static_cast<int>(c.kind)];
        if (c.kind == CandleKind::chanukah) {
            text += ' ';
            text += std::to_string(c.candles);
            text += ' ';
            text += TIMES[static_cast<int>(c.chanukah_time)];
        }
        if (c.fast_of_av) text += " of Av";
        out.push_back(text);
    }
    return out;
}

TEST(CandleDays, WhichEveningsAndWhen) {
    const Observance D = Observance::diaspora;
    const Observance I = Observance::israel;
    const struct {
        int y;
        unsigned m, d;
        Observance o;
        std::vector<std::string> expected;
        const char* why;
    } cases[] = {
        {2027, 10, 1, D, {"candles"}, "Erev Rosh Hashana, a Friday"},
        {2027, 10, 2, I, {"candles at night"}, "Rosh Hashana's second night follows its first day"},
        {2027, 10, 3, D, {"havdalah"}, "the end of Rosh Hashana"},
        {2027, 10, 4, D, {"fast begins", "fast ends"}, "Tzom Gedaliah from dawn to nightfall"},
        {2027,
         6,
         11,
         D,
         {"candles"},
         "a yom tov Friday lights the Sabbath's candles before sunset"},
        {2027, 6, 11, I, {"candles"}, "in Israel Shavuot's one day is a Friday too"},
        {2027, 6, 12, I, {"havdalah"}, "the Sabbath after Israel's Shavuot"},
        {2021, 3, 27, D, {"candles at night"}, "a Sabbath eve of Pesach: Pesach lit after it ends"},
        {2021, 3, 25, D, {"fast begins", "fast ends"}, "the firstborn's fast brought to Thursday"},
        {2027, 4, 21, D, {"candles", "fast begins"}, "the firstborn's fast runs into Pesach"},
        {2027, 4, 27, D, {"candles"}, "the eve of Pesach's seventh day"},
        {2027, 4, 28, D, {"candles at night"}, "outside Israel an eighth day follows"},
        {2027, 4, 28, I, {"havdalah"}, "in Israel the seventh day is the last"},
        {2025, 8, 2, D, {"havdalah", "fast begins of Av"}, "Tish'a B'Av on Sunday 10 Av"},
        {2025, 8, 3, D, {"fast ends of Av"}, "the fast of Av ends at nightfall"},
        {2001, 1, 5, D, {"candles", "fast begins"}, "Asara B'Tevet on a Friday ends with Shabbat"},
        {2027,
         12,
         24,
         D,
         {"candles", "chanukah 1 before sabbath"},
         "Chanukah's first candle, a Friday"},
        {2027, 12, 25, D, {"havdalah", "chanukah 2 after sabbath"}, "after havdalah"},
        {2027, 12, 26, D, {"chanukah 3 nightfall"}, "a weekday"},
        {2028,
         1,
         1,
         D,
         {"havdalah"},
         "Chanukah's eighth day lights none: its candles were lit the eve"},
    };
    // A row must list all that the day has: 21 April 2027 expects a fast's beginning but no end,
    // so an added "fast ends" would fail it.
    for (const auto& c : cases) EXPECT_EQ(candle_days_on(c.y, c.m, c.d, c.o), c.expected) << c.why;
}

}  // namespace
}  // namespace orv
