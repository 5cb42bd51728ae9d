// orv-date's walk over the days: every day once, in order, with the Hebrew
// date the engine gives it, and the entries of the kinds asked for agreeing
// with each other over the whole range.
#include "date/entry_stream.h"

#include <gtest/gtest.h>

#include "calendar/weekday.h"

namespace orv::date {
namespace {

using std::chrono::days;

constexpr int16_t BESHALACH = 15;  // its place in the cycle of readings

// The whole range in both observances: no day skipped or repeated, each with
// its own Hebrew date; every Sabbath has its weekly reading or is a
// festival day (whose reading is the festival's); Shabbat Shira is the
// Sabbath of Beshalach; the Omer counts 49 days from 16 Nissan.
TEST(WalkDays, EveryDayOfTheRangeInOrderWithConsistentEntries) {
    for (const Observance o : {Observance::diaspora, Observance::israel}) {
        Day expected = FIRST_DAY;
        int shira = 0;
        int omer_49 = 0;
        walk_days(
            FIRST_DAY, LAST_DAY, o, ALL_MARK_KINDS & ~kind_bit(MarkKind::dafyomi),
            [&](const DayOfWalk& w) {
                EXPECT_EQ(w.day, expected);
                EXPECT_EQ(w.hebrew, to_hebrew(w.day));
                expected += days{1};
                bool reading = false;
                bool festival = false;
                bool is_shira = false;
                for (const DayEntry& e : w.entries) {
                    if (e.kind == MarkKind::reading) {
                        reading = true;
                        if (is_shira) {
                            EXPECT_EQ(e.reading.reading(), BESHALACH);
                        }
                    }
                    if (e.kind == MarkKind::yomtov || e.kind == MarkKind::cholhamoed)
                        festival = true;
                    if (e.kind == MarkKind::omer && e.omer == 49) ++omer_49;
                    if (e.kind == MarkKind::shabbat && e.mark.occasion == Occasion::shabbat_shira) {
                        is_shira = true;
                        ++shira;
                    }
                }
                if (weekday_of(w.day) == SATURDAY) {
                    EXPECT_NE(reading, festival) << format_civil_day(w.day);
                } else {
                    EXPECT_FALSE(reading) << format_civil_day(w.day);
                }
                return !::testing::Test::HasFailure();
            });
        EXPECT_EQ(expected, LAST_DAY + days{1});
        // One Shira and one 49th day of the Omer a year, 1..9999.
        EXPECT_EQ(shira, LAST_HEBREW_YEAR - FIRST_HEBREW_YEAR + 2);
        EXPECT_EQ(omer_49, LAST_HEBREW_YEAR - FIRST_HEBREW_YEAR + 2);
    }
}

// A walk can start and stop inside a year and be stopped by its caller.
TEST(WalkDays, PartOfAYearAndAnEarlyStop) {
    const Day first{std::chrono::year{2027} / 4 / 20};
    const Day last{std::chrono::year{2027} / 4 / 30};
    std::vector<std::string> seen;
    walk_days(first, last, Observance::diaspora, kind_bit(MarkKind::yomtov),
              [&](const DayOfWalk& w) {
                  seen.push_back(format_civil_day(w.day) + ":" + std::to_string(w.entries.size()));
                  return w.day < Day{std::chrono::year{2027} / 4 / 29};
              });
    // Pesach 5787 began on 22 April; its yom tov days 1, 2, 7 and 8.
    const std::vector<std::string> expected = {
        "2027-04-20:0", "2027-04-21:0", "2027-04-22:1", "2027-04-23:1", "2027-04-24:0",
        "2027-04-25:0", "2027-04-26:0", "2027-04-27:0", "2027-04-28:1", "2027-04-29:1"};
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace orv::date
