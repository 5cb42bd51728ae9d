// The names orv-date gives its entries, taken from a walk over the days they
// fall on, in both languages.
#include "date/entry_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::date {
namespace {

// The names and notes of the entries of `kind` on the civil day y-m-d.
std::vector<std::string> names_on(int y, unsigned m, unsigned d, MarkKind kind, Observance o,
                                  bool hebrew) {
    // The casts turn the unsigned month and day into int, which the calendar's `/` operators take.
    // Nothing checks that the date exists, so a row must name a real day.
    const Day day{std::chrono::year{y} / static_cast<int>(m) / static_cast<int>(d)};
    std::vector<std::string> out;
    // First and last day are the same and both ends are walked, so the callback sees one day,
    // holding entries of `kind` alone.
    walk_days(day, day, o, kind_bit(kind), [&](const DayOfWalk& w) {
        for (const DayEntry& e : w.entries) {
            // The name depends on more than the entry: the month count tells Adar from Adar I, and
            // the observance tells "of 8" from "of 7".
            std::string text = entry_name(e, w.month_count, o == Observance::israel, hebrew);
            // The note needs the civil day too. An empty note adds no brackets, so most rows
            // expect the bare name.
            if (const std::string note = entry_note(e, w.day, hebrew); !note.empty())
                text += " [" + note + "]";
            out.push_back(text);
        }
        return true;
    });
    return out;
}

// The dates can be checked by hand: Pesach began on 22 April 2027, so the 24th is day 3, and Omer
// day 1 on 23 April puts day 33 on 25 May.
TEST(EntryText, NamesWithTheirDayOfHowMany) {
    const Observance D = Observance::diaspora;
    const Observance I = Observance::israel;
    const struct {
        int y;
        unsigned m, d;
        MarkKind kind;
        Observance o;
        bool hebrew;
        // The complete list for that day and kind, in walk order; a missing or extra entry fails
        // the row.
        std::vector<std::string> names;
    } cases[] = {
        {2027, 4, 24, MarkKind::cholhamoed, D, false, {"Pesach, day 3 of 8"}},
        {2027, 4, 23, MarkKind::cholhamoed, I, false, {"Pesach, day 2 of 7"}},
        {2027, 4, 24, MarkKind::cholhamoed, D, true, {"פסח, יום ג׳ מתוך ח׳"}},
        {2027, 10, 22, MarkKind::cholhamoed, D, false, {"Sukkot, day 7 of 7 (Hoshana Rabba)"}},
        {2027, 10, 23, MarkKind::yomtov, I, false, {"Shmini Atzeret, Simchat Torah"}},
        {2027, 10, 23, MarkKind::yomtov, D, false, {"Shmini Atzeret"}},
        {2027, 2, 7, MarkKind::roshchodesh, D, false, {"Rosh Chodesh Adar I, day 1 of 2"}},
        {2027, 2, 7, MarkKind::roshchodesh, D, true, {"ראש חודש אדר א׳, יום א׳ מתוך ב׳"}},
        {2027,
         1,
         2,
         MarkKind::molad,
         D,
         false,
         {"Shabbat Mevarchim Shvat, molad Thursday 23:55 and 5 parts"}},
        {2025,
         4,
         10,
         MarkKind::fast,
         D,
         false,
         {"Ta'anit Bechorot [brought forward from Shabbat]"}},
        {2022, 7, 17, MarkKind::fast, D, false, {"Shiva Asar B'Tammuz [postponed from Shabbat]"}},
        {2027, 5, 25, MarkKind::omer, D, false, {"Omer, day 33"}},
        {2027, 1, 1, MarkKind::dafyomi, D, false, {"Daf Yomi: Temurah 12"}},
        {2027, 1, 2, MarkKind::reading, D, false, {"Shemot"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names_on(c.y, c.m, c.d, c.kind, c.o, c.hebrew), c.names)
            << c.y << "-" << c.m << "-" << c.d;
}

}  // namespace
}  // namespace orv::date
