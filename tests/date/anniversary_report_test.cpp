// orv-date's yahrzeits and birthdays as a report: the next one from today
// (today's own included), and a list of civil years that holds every
// anniversary whose civil date falls in them, two in a year or none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "date/cli/date_report.h"

namespace orv::date {
namespace {

Day civil(int y, unsigned m, unsigned d) {
    return Day{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
}

// Each row's fields by key.
class Rows final : public ReportSink {
public:
    Status begin(const ReportHead& h) override {
        head = h;
        return {};
    }
    // Key and text are copied into strings owned here, so a test can read the rows after
    // write_report has returned.
    Status row(const ReportRow& r) override {
        auto& fields = rows.emplace_back();
        for (const Field& f : r.fields()) fields.emplace_back(std::string(f.key), f.text);
        return {};
    }
    Status end() override { return {}; }
    // The first field with the key wins. A missing key gives "(none)", so a comparison fails with
    // a readable value, while a missing row makes at() throw; hence the row counts asserted before
    // most lookups.
    std::string field(std::size_t row, std::string_view key) const {
        for (const auto& [k, v] : rows.at(row))
            if (k == key) return v;
        return "(none)";
    }
    ReportHead head;
    std::vector<std::vector<std::pair<std::string, std::string>>> rows;
};

// Both years 0 ask for the single next anniversary from `today`; real years ask for the list. A
// report that cannot be built fails the test and comes back without rows, since a function
// returning a value cannot use ASSERT.
Rows written(Mode mode, Day event, int first_year, int last_year, Day today, bool evening = false) {
    DateRequest r;
    r.mode = mode;
    r.civil = CivilDay{event};
    r.after_sunset = evening;
    r.first_year = first_year;
    r.last_year = last_year;
    Rows rows;
    const Result<Report> built = build_report(r, today);
    EXPECT_TRUE(built) << built.error();
    if (built) {
        EXPECT_TRUE(write_report(*built, rows));
    }
    return rows;
}

// 10 Tevet 5771 (2010-12-17): its yahrzeit falls on 2012-01-05 and again on
// 2012-12-23, and not in 2011.
TEST(AnniversaryReport, ListsEveryOneInTheCivilYears) {
    const Rows rows = written(Mode::yahrzeit, civil(2010, 12, 17), 2011, 2013, civil(2000, 1, 1));
    EXPECT_TRUE(rows.head.list);
    ASSERT_EQ(rows.rows.size(), 3U);
    EXPECT_EQ(rows.field(0, "date"), "2012-01-05");
    EXPECT_EQ(rows.field(1, "date"), "2012-12-23");
    EXPECT_EQ(rows.field(2, "date"), "2013-12-13");
    // "years" counts Hebrew years since the death: 5772 - 5771 = 1 for the first row, 5774 - 5771
    // = 3 for the last.
    EXPECT_EQ(rows.field(0, "years"), "1");
    EXPECT_EQ(rows.field(2, "years"), "3");
    EXPECT_EQ(rows.field(0, "hebrew_date"), "10 Tevet 5772");
    EXPECT_EQ(rows.field(0, "death"), "2010-12-17");
    EXPECT_EQ(rows.field(0, "rule"), "same-date");
}

TEST(AnniversaryReport, NextFromTodayCountsToday) {
    const Day death = civil(2010, 12, 17);
    const Rows on_the_day = written(Mode::yahrzeit, death, 0, 0, civil(2012, 12, 23));
    EXPECT_FALSE(on_the_day.head.list);
    ASSERT_EQ(on_the_day.rows.size(), 1U);
    EXPECT_EQ(on_the_day.field(0, "date"), "2012-12-23");
    // One day later the search passes over 23 December 2012 and lands in the next Hebrew year.
    const Rows day_after = written(Mode::yahrzeit, death, 0, 0, civil(2012, 12, 24));
    EXPECT_EQ(day_after.field(0, "date"), "2013-12-13");
    // Before the first anniversary, the first one.
    const Rows before = written(Mode::yahrzeit, death, 0, 0, civil(2005, 1, 1));
    EXPECT_EQ(before.field(0, "date"), "2012-01-05");
}

// The same event by the two kinds: 10 Adar of common 5777 in leap 5779.
TEST(AnniversaryReport, YahrzeitAndBirthdayKeepTheirOwnAdar) {
    // 5779 has two Adars. The yahrzeit takes the first and the birthday the second, 30 days later:
    // 15 February and 17 March 2019.
    const Rows y = written(Mode::yahrzeit, civil(2017, 3, 8), 2019, 2019, civil(2000, 1, 1));
    const Rows b = written(Mode::birthday, civil(2017, 3, 8), 2019, 2019, civil(2000, 1, 1));
    ASSERT_EQ(y.rows.size(), 1U);
    ASSERT_EQ(b.rows.size(), 1U);
    EXPECT_EQ(y.field(0, "date"), "2019-02-15");
    EXPECT_EQ(y.field(0, "rule"), "adar-to-adar-i");
    EXPECT_EQ(b.field(0, "date"), "2019-03-17");
    EXPECT_EQ(b.field(0, "rule"), "adar-to-adar-ii");
    EXPECT_EQ(b.field(0, "birth"), "2017-03-08");
}

// By day 8 November 1999 is 29 Cheshvan; after sunset it counts as the 30th. Cheshvan 5778 has
// only 29 days, so the yahrzeit falls on its last, 18 November 2017. A death on the 29th would
// give that date too, so the Hebrew date of death is what shows the shift.
TEST(AnniversaryReport, AfterSunsetIsTheNextHebrewDay) {
    const Rows rows =
        written(Mode::yahrzeit, civil(1999, 11, 8), 2017, 2017, civil(2000, 1, 1), true);
    ASSERT_EQ(rows.rows.size(), 1U);
    EXPECT_EQ(rows.field(0, "death_hebrew_date"), "30 Cheshvan 5760");
    EXPECT_EQ(rows.field(0, "date"), "2017-11-18");
    EXPECT_EQ(rows.field(0, "after_sunset"), "yes");
}

// The first birthday would fall in civil year 10000, past the last year 9999, so building the
// report itself fails instead of giving an empty one.
TEST(AnniversaryReport, NoNextOnePastTheLastYear) {
    DateRequest r;
    r.mode = Mode::birthday;
    r.civil = CivilDay{civil(9999, 6, 1)};
    EXPECT_FALSE(build_report(r, civil(9999, 12, 1)));
}

}  // namespace
}  // namespace orv::date
