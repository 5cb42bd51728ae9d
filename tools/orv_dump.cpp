// Prints the calendar facts of a range of Hebrew years as plain lines, for
// comparison with other calendar programs:
//
//   Y <year> <new-year civil date> <weekday> <type> <days> <months>
//   F <year> <view> <record> <civil date> <weekday>
//   S <year> <month index> <day> <civil date> <name>
//
// Y: 1 Tishre of the year, its type (-1, 0, 1), length in days and month
// count. F: one line of the holidays list of the Hebrew-month view (view "h",
// festivals of the year) or of the civil-month view (view "c", Tu B'Shvat of
// the year to Hanukkah of the next); record is the festival's HOLIDAY_TABLE index.
// S: one Sabbath of the year's reading schedule with its English name; the
// month index 0 after the year's last month is Tishre of the next year.
// Dates are YYYY-MM-DD, weekdays 1 = Sunday .. 7 = Saturday.
//
// Usage: orv_dump [FIRST [LAST]]; the default range is 5585..5968.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "calendar/civil_calendar.h"
#include "calendar/hebrew_year.h"
#include "holidays/holiday_table.h"
#include "readings/reading_schedule.h"
#include "readings/window/readings_window.h"

namespace {

using namespace orv;

constexpr int DEFAULT_FIRST = 5585;
constexpr int DEFAULT_LAST = 5968;
// The years for which civil_new_year_date and the year after next are defined.
constexpr int LOWEST_YEAR = 2;
constexpr int HIGHEST_YEAR = 29999;

std::optional<int> parse_year(const char* text) {
    int value = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc{} || ptr != end || value < LOWEST_YEAR || value > HIGHEST_YEAR)
        return std::nullopt;
    return value;
}

std::chrono::sys_days to_days(const CivilDate& date) {
    using namespace std::chrono;
    return sys_days{year{date.year} / month{static_cast<unsigned>(date.month)} /
                    day{static_cast<unsigned>(date.day)}};
}

void print_date(std::chrono::sys_days days) {
    const std::chrono::year_month_day ymd{days};
    std::printf("%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
}

void dump_year(int16_t y) {
    const YearFacts facts = compute_year_facts(y);
    const YearFacts next = compute_year_facts(static_cast<int16_t>(y + 1));
    const HebrewYearData& d = facts.data;
    const std::chrono::sys_days new_year = to_days(civil_new_year_date(y));

    std::printf("Y %d ", y);
    print_date(new_year);
    std::printf(" %d %d %d %d\n", d.new_year_weekday, d.year_type, facts.days, d.month_count);

    int16_t shavuot_weekday = 0;
    for (const auto& [view, tag] :
         {std::pair{ViewMode::hebrew, 'h'}, std::pair{ViewMode::civil, 'c'}}) {
        const HolidayList list =
            compute_holidays(y, view, d.month_lengths, next.data.month_lengths);
        if (view == ViewMode::hebrew) shavuot_weekday = list.shavuot_weekday;
        for (int16_t i = 0; i < static_cast<int16_t>(list.lines.size()); ++i) {
            const HolidayLine& line = list.lines[static_cast<std::size_t>(i)];
            std::printf("F %d %c %d ", y, tag, static_cast<int>(line.festival));
            print_date(to_days(line.date.civil));
            std::printf(" %d\n", line.date.weekday);
        }
    }

    const ParshaSchedule schedule = build_parsha_schedule(
        d.molad_day[0], d.molad_hour[0], d.molad_part[0], d.months_before, d.month_count,
        d.month_lengths, shavuot_weekday, facts.next_new_year_weekday);
    // Days from 1 Tishre to the start of each month of the year.
    std::array<int, 14> month_start{};
    for (std::size_t m = 0; m < static_cast<std::size_t>(d.month_count); ++m)
        month_start[m + 1] = month_start[m] + d.month_lengths[m];
    bool wrapped = false;
    for (std::size_t n = 0; n < schedule.size() && !schedule[n].reading.is_none(); ++n) {
        const ParshaEntry& e = schedule[n];
        // Month 0 after entry 0 is Tishre of the next year.
        if (n > 0 && e.month == 0) wrapped = true;
        const int offset =
            (wrapped ? facts.days : month_start[static_cast<std::size_t>(e.month)]) + e.day - 1;
        std::printf("S %d %d %d ", y, e.month, e.day);
        print_date(new_year + std::chrono::days{offset});
        std::printf(" %s\n", reading_text(Language::english, e.reading));
    }
}

}  // namespace

int main(int argc, char** argv) {
    int first = DEFAULT_FIRST;
    int last = DEFAULT_LAST;
    if (argc > 3) {
        std::fprintf(stderr, "usage: orv_dump [FIRST [LAST]]\n");
        return 2;
    }
    if (argc >= 2) {
        const std::optional<int> a = parse_year(argv[1]);
        const std::optional<int> b = argc == 3 ? parse_year(argv[2]) : a;
        if (!a || !b || *a > *b) {
            std::fprintf(stderr, "orv_dump: years must be %d..%d, FIRST <= LAST\n", LOWEST_YEAR,
                         HIGHEST_YEAR);
            return 2;
        }
        first = *a;
        last = *b;
    }
    for (int y = first; y <= last; ++y) dump_year(static_cast<int16_t>(y));
    return 0;
}
