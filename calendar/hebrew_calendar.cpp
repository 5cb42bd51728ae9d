#include "calendar/hebrew_calendar.h"

namespace orv {

namespace {

// The shape of `year` from the day numbers of its 1 Tishre and the next.
YearShape shape_of(int16_t year, int32_t first, int32_t next) {
    YearShape s;
    s.year = year;
    s.month_count = months_in_year(year);
    s.length = static_cast<int16_t>(next - first);
    s.new_year = day_of_number(first);
    s.new_year_weekday = weekday_of_count(first);
    s.year_type = classify_year(s.new_year_weekday, weekday_of_count(next), s.month_count);
    fill_month_lengths(s.month_count, s.year_type, s.month_lengths);
    return s;
}

// A mean year is 235 mean months over 19 years; in parts of a day:
constexpr int64_t PARTS_PER_DAY = int64_t{HOURS_PER_DAY} * PARTS_PER_HOUR;
constexpr int64_t MEAN_MONTH_IN_PARTS =
    (MEAN_MONTH_DAYS * PARTS_PER_DAY) + MEAN_MONTH_HOURS * PARTS_PER_HOUR + MEAN_MONTH_PARTS;

// The year whose mean start lies last at or before day number n (>= 0): the
// year of day n or the one either side, as the molad of Tishre moves less
// than a month about its mean place and the postponements two days.
constexpr int32_t estimated_year(int32_t n) {
    return 1 + static_cast<int32_t>(int64_t{n} * 19 * PARTS_PER_DAY /
                                    (MONTHS_PER_CYCLE * MEAN_MONTH_IN_PARTS));
}

}  // namespace

YearShape year_shape(int16_t year) {
    return shape_of(year, new_year_day_number(year),
                    new_year_day_number(static_cast<int16_t>(year + 1)));
}

HebrewDate to_hebrew(std::chrono::sys_days day) {
    const int32_t n = day.time_since_epoch().count() - DAY_NUMBER_ZERO;
    auto year = static_cast<int16_t>(estimated_year(n));
    int32_t first = new_year_day_number(year);
    int32_t next = 0;
    if (n < first) {
        do {
            next = first;
            first = new_year_day_number(--year);
        } while (n < first);
    } else {
        next = new_year_day_number(static_cast<int16_t>(year + 1));
        while (n >= next) {
            first = next;
            next = new_year_day_number(static_cast<int16_t>(++year + 1));
        }
    }
    const YearShape s = shape_of(year, first, next);
    int32_t left = n - first;
    int16_t month = 0;
    while (left >= s.month_lengths[static_cast<std::size_t>(month)]) {
        left -= s.month_lengths[static_cast<std::size_t>(month)];
        ++month;
    }
    return HebrewDate{year, month, left + 1};
}

std::chrono::sys_days to_day(const HebrewDate& date) {
    return to_day(date, year_shape(date.year));
}

std::chrono::sys_days to_day(const HebrewDate& date, const YearShape& shape) {
    return shape.new_year +
           std::chrono::days{day_of_year(date.month, date.day, shape.month_lengths)};
}

bool valid_hebrew_date(const HebrewDate& date) {
    if (date.year < FIRST_CALENDAR_YEAR || date.year > LAST_CALENDAR_YEAR) return false;
    const YearShape s = year_shape(date.year);
    return date.month >= 0 && date.month < s.month_count && date.day >= 1 &&
           date.day <= s.month_lengths[static_cast<std::size_t>(date.month)];
}

}  // namespace orv
