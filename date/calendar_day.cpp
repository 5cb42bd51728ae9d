/*
 * Converts between YYYY-MM-DD text and chrono dates. Reading goes in two stages: a strict parser
 * returns a real date or nothing, then the reading function checks the year range and, on failure,
 * looks at the text again to choose which error to report. Writing starts from a day count and
 * needs no range check, since years that do not fit four digits take a separate path.
 */
#include "date/calendar_day.h"

#include <charconv>
#include <cstdio>

namespace orv::date {
using namespace std::chrono;

bool in_civil_range(const CivilDay& date) {
    return date.ok() && date.year() >= year{FIRST_CIVIL_YEAR} &&
           date.year() <= year{LAST_CIVIL_YEAR};
}

std::optional<CivilDay> parse_civil_day(std::string_view text) {
    // The length test comes first so that the fixed indices here and below stay inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Accepts digits only, so a sign or space fails; four digits at most keep v within 9999.
    const auto number = [&](std::size_t at, std::size_t n) -> std::optional<int> {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (!y || !m || !d) return std::nullopt;
    const CivilDay date{year{*y}, month{static_cast<unsigned>(*m)},
                        std::chrono::day{static_cast<unsigned>(*d)}};
    // Rejects 2023-02-29 but lets year 0000 through, which chrono counts as valid; in_civil_range
    // turns it away.
    if (!date.ok()) return std::nullopt;
    return date;
}

Result<CivilDay> read_civil_day(std::string_view text) {
    const std::optional<CivilDay> day = parse_civil_day(text);
    // A date shaped YYYY-MM-DD but for a year of another width is out of range
    // rather than malformed.
    const auto dash = text.find('-');
    const bool dated =
        dash != std::string_view::npos && dash > 0 && text.size() == dash + 6 &&
        text[dash + 3] == '-' &&
        text.substr(0, dash).find_first_not_of("0123456789") == std::string_view::npos;
    // 12023-01-05 has its dash at 5 and is out of range; 23-01-05 has it at 2 and falls through to
    // the malformed error.
    if (!day && dated && (dash > 4 || text.substr(0, 4) == "0000"))
        return Error{std::string(text) + " is outside the supported years 0001..9999"};
    if (!day && dated && dash == 4)
        return Error{std::string(text) + " is not a day of the calendar"};
    if (!day) return Error{quoted(text) + " is not a date written YYYY-MM-DD"};
    if (!in_civil_range(*day))
        return Error{std::string(text) + " is outside the supported years 0001..9999"};
    return *day;
}

std::string format_civil_day(Day day) {
    const year_month_day ymd{day};
    const int y = static_cast<int>(ymd.year());
    const auto m = static_cast<unsigned>(ymd.month());
    const auto d = static_cast<unsigned>(ymd.day());
    if (y < 0 || y > 9999) {
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", y, m, d);
        return buffer;
    }
    // The digits written one by one: a list writes a date or two for every
    // day, and printf's formatting would be most of its time.
    const auto digit = [](unsigned n) { return static_cast<char>('0' + n % 10); };
    const auto year = static_cast<unsigned>(y);
    const char text[10] = {digit(year / 1000),
                           digit(year / 100),
                           digit(year / 10),
                           digit(year),
                           '-',
                           digit(m / 10),
                           digit(m),
                           '-',
                           digit(d / 10),
                           digit(d)};
    // The array has no terminating zero, so the length must be passed.
    return std::string(text, sizeof text);
}

}  // namespace orv::date
