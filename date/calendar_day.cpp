#include "date/calendar_day.h"

#include <charconv>
#include <cstdio>

namespace orv::date {
namespace {

using namespace std::chrono;

constexpr int64_t PARTS_PER_DAY = int64_t{HOURS_PER_DAY} * PARTS_PER_HOUR;
constexpr int64_t MONTH_PARTS =
    (int64_t{MEAN_MONTH_DAYS} * HOURS_PER_DAY + MEAN_MONTH_HOURS) * PARTS_PER_HOUR +
    MEAN_MONTH_PARTS;
constexpr int64_t EPOCH_PARTS =
    (int64_t{EPOCH_MOLAD_DAY} * HOURS_PER_DAY + EPOCH_MOLAD_HOURS) * PARTS_PER_HOUR +
    EPOCH_MOLAD_PARTS;

// 1 Tishre 5785 fell on Thursday 3 October 2024: the one fixed point that
// ties the day count of the Hebrew calendar to the civil one.
constexpr int ANCHOR_HEBREW_YEAR = 5785;
constexpr Day ANCHOR_DAY{year{2024} / 10 / 3};

// Day number (from the epoch week, the epoch molad falling on day 2) of
// 1 Tishre of `hebrew_year`: the molad's day, moved on by the postponements
// that the calendar core applies to its weekday.
int64_t new_year_day_number(int hebrew_year) {
    const int64_t parts = tishre_molad_parts(hebrew_year);
    const int64_t day = parts / PARTS_PER_DAY;
    const int64_t in_day = parts % PARTS_PER_DAY;
    const int64_t w = day % 7;
    const auto molad_weekday = static_cast<int16_t>(w == 0 ? 7 : w);
    const auto hour = static_cast<int16_t>(in_day / PARTS_PER_HOUR);
    const auto part = static_cast<int16_t>(in_day % PARTS_PER_HOUR);
    const int16_t weekday = compute_new_year_weekday(
        molad_weekday, hour, part, months_in_year(hebrew_year - 1), months_in_year(hebrew_year));
    return day + (weekday - molad_weekday + 7) % 7;
}

}  // namespace

int64_t months_before_year(int hebrew_year) {
    const int64_t cycles = (hebrew_year - 1) / 19;
    int64_t months = MONTHS_PER_CYCLE * cycles;
    const int position = cycle_position(hebrew_year);
    for (int p = 1; p < position; ++p) months += CYCLE_MONTHS[static_cast<std::size_t>(p - 1)];
    return months;
}

int64_t tishre_molad_parts(int hebrew_year) {
    return EPOCH_PARTS + months_before_year(hebrew_year) * MONTH_PARTS;
}

int64_t month_molad_parts(int hebrew_year, int month_index) {
    return EPOCH_PARTS + (months_before_year(hebrew_year) + month_index) * MONTH_PARTS;
}

Day hebrew_new_year(int hebrew_year) {
    static const int64_t anchor = new_year_day_number(ANCHOR_HEBREW_YEAR);
    const int64_t offset = new_year_day_number(hebrew_year) - anchor;
    return ANCHOR_DAY + days{offset};
}

YearShape year_shape(int hebrew_year) {
    YearShape s;
    s.year = hebrew_year;
    s.month_count = months_in_year(hebrew_year);
    s.new_year = hebrew_new_year(hebrew_year);
    s.length = static_cast<int>((hebrew_new_year(hebrew_year + 1) - s.new_year).count());
    // 353/383 deficient, 354/384 regular, 355/385 complete.
    s.year_type = s.length % 10 - 4;
    fill_month_lengths(static_cast<int16_t>(s.month_count), static_cast<int16_t>(s.year_type),
                       s.month_lengths);
    s.new_year_weekday = weekday_of(s.new_year);
    return s;
}

int weekday_of(Day day) {
    // std::chrono counts Sunday as 0.
    return static_cast<int>(weekday{day}.c_encoding()) + 1;
}

HebrewDay to_hebrew(Day day) {
    const int civil = static_cast<int>(year_month_day{day}.year());
    int hy = civil + 3761;
    if (day < hebrew_new_year(hy)) --hy;
    const YearShape s = year_shape(hy);
    int left = static_cast<int>((day - s.new_year).count());
    int month = 0;
    while (left >= s.month_lengths[static_cast<std::size_t>(month)]) {
        left -= s.month_lengths[static_cast<std::size_t>(month)];
        ++month;
    }
    return HebrewDay{hy, month, left + 1};
}

Day to_day(const HebrewDay& date) {
    return to_day(date, year_shape(date.year));
}

Day to_day(const HebrewDay& date, const YearShape& s) {
    int offset = date.day - 1;
    for (int m = 0; m < date.month; ++m) offset += s.month_lengths[static_cast<std::size_t>(m)];
    return s.new_year + days{offset};
}

bool valid_hebrew_day(const HebrewDay& date) {
    if (date.year < MIN_ARITHMETIC_YEAR || date.year > MAX_ARITHMETIC_YEAR) return false;
    const YearShape s = year_shape(date.year);
    return date.month >= 0 && date.month < s.month_count && date.day >= 1 &&
           date.day <= s.month_lengths[static_cast<std::size_t>(date.month)];
}

bool in_civil_range(const CivilDay& date) {
    return date.ok() && date.year() >= year{FIRST_CIVIL_YEAR} &&
           date.year() <= year{LAST_CIVIL_YEAR};
}

std::optional<CivilDay> parse_civil_day(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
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
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string format_civil_day(Day day) {
    const year_month_day ymd{day};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buffer;
}

}  // namespace orv::date
