/*
 * Checks which entries of a dates file fall within a span of civil days, in what order and with
 * what count of years. The file's text is read once, and a helper turns the result for each span
 * into lines that are compared with a fixed list. The spans cover a leap year, a crossing of the
 * civil new year and a month before the first anniversary.
 */
#include "personal/personal_days.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "date/calendar_day.h"

namespace orv::personal {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Joins date, text and years into one string a day, so that a single comparison checks the order,
// the dates and the counts, and shows a missing or extra day.
std::vector<std::string> listed(const DatesFile& file, year_month_day first, year_month_day last) {
    std::vector<std::string> out;
    for (const PersonalDay& d : personal_days(file, sys_days{first}, sys_days{last})) {
        out.push_back(date::format_civil_day(d.day) + " " + d.entry->text + " " +
                      std::to_string(d.years));
    }
    return out;
}

// Years are Hebrew ones: 10 Adar 5777 to 10 Adar I 5779 counts 2. An event given without a year
// counts 0. Entries on one day keep the order of their lines, as the yahrzeit and the birthday do
// on 2020-03-06.
TEST(PersonalDays, EachDateOfTheSpanInTheOrderOfDaysAndLines) {
    const Result<DatesFile> file = read_dates(
        "yahrzeit 2017-03-08: Adar of a common year\n"  // 10 Adar 5777
        "event 15 Shvat: Tu BiShvat\n"
        "birthday 2017-03-08: the same day, a birthday\n"
        "event 30 Cheshvan: only in a long Cheshvan\n"
        "anniversary 2018-09-10 after-sunset: the evening of 1 Tishre\n",  // 5779
        "dates");
    ASSERT_TRUE(file.ok()) << file.error();
    // 5779 is a leap year: the yahrzeit keeps Adar I, the birthday Adar II.
    EXPECT_EQ(listed(*file, 2019y / 1 / 1, 2019y / 12 / 31),
              (std::vector<std::string>{
                  "2019-01-21 Tu BiShvat 0",
                  "2019-02-15 Adar of a common year 2",
                  "2019-03-17 the same day, a birthday 2",
                  "2019-10-01 the evening of 1 Tishre 1",  // 2 Tishre
                  "2019-11-28 only in a long Cheshvan 0",
              }));
    // 5780's Cheshvan has 30 days, 5781's 29 (no 2020-11-16); a span across
    // the new year.
    EXPECT_EQ(listed(*file, 2019y / 11 / 1, 2020y / 11 / 30),
              (std::vector<std::string>{
                  "2019-11-28 only in a long Cheshvan 0",
                  "2020-02-10 Tu BiShvat 0",
                  "2020-03-06 Adar of a common year 3",
                  "2020-03-06 the same day, a birthday 3",
                  "2020-09-20 the evening of 1 Tishre 2",
              }));
    // Nothing before the first anniversary, and an empty span.
    EXPECT_EQ(listed(*file, 2017y / 3 / 1, 2017y / 3 / 31).size(), 0u);
    // The last day lies before the first here, which gives no days rather than an error.
    EXPECT_TRUE(listed(*file, 2020y / 1 / 2, 2020y / 1 / 1).empty());
}

}  // namespace
}  // namespace orv::personal
