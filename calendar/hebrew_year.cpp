#include "calendar/hebrew_year.h"

#include <algorithm>

#include "calendar/hebrew_calendar.h"

namespace orv {

void normalise_molad(int32_t& day, int32_t& hour, int32_t& parts) {
    int32_t q = parts / PARTS_PER_HOUR;
    parts -= PARTS_PER_HOUR * q;
    hour += q;
    q = hour / HOURS_PER_DAY;
    hour -= HOURS_PER_DAY * q;
    day += q;
    day = weekday_of_count(day);
}

void compute_molads(int16_t year, HebrewYearData& out) {
    const Molad tishre = molad_of_month(year, 0).molad;
    out.molad_day[0] = tishre.day;
    out.molad_hour[0] = tishre.hour;
    out.molad_part[0] = tishre.part;

    out.month_count = months_in_year(year);
    out.months_before = months_in_year(year - 1);  // year 0 stands at position 19
    out.months_after = months_in_year(year + 1);

    // Each month's molad is the one before it plus a mean month.
    for (std::size_t i = 1; i < static_cast<std::size_t>(out.month_count); ++i) {
        int32_t day = out.molad_day[i - 1] + MEAN_MONTH_DAYS;
        int32_t hour = out.molad_hour[i - 1] + MEAN_MONTH_HOURS;
        int32_t parts = out.molad_part[i - 1] + MEAN_MONTH_PARTS;
        normalise_molad(day, hour, parts);
        out.molad_day[i] = static_cast<int16_t>(day);
        out.molad_hour[i] = static_cast<int16_t>(hour);
        out.molad_part[i] = static_cast<int16_t>(parts);
    }
}

int16_t classify_year(int16_t new_year_weekday, int16_t next_new_year_weekday,
                      int16_t month_count) {
    // A regular year has 354 days, a regular 13-month year 384.
    const int16_t length =
        month_count == LEAP_YEAR_MONTHS ? REGULAR_LEAP_YEAR_DAYS : REGULAR_COMMON_YEAR_DAYS;
    const int16_t expected = weekday_of_count(new_year_weekday + length);
    const int16_t difference = static_cast<int16_t>(next_new_year_weekday - expected);
    return difference == 6 ? YEAR_DEFICIENT : difference;
}

namespace {

// The month lengths of a regular year of month_count months: 30 and 29 days
// in turn from Tishre, with Adar I of a 13-month year also 30 (the months
// after it go on in turn from its 30).
constexpr MonthArray regular_month_lengths(int16_t month_count) {
    MonthArray lengths{};
    lengths[0] = 30;
    for (int16_t i = 1; i < month_count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        lengths[at] = lengths[at - 1] == 29 ? 30 : 29;
        if (month_at(i, month_count) == HebrewMonth::adar_i) lengths[at] = 30;
    }
    return lengths;
}

constexpr MonthArray REGULAR_COMMON_YEAR = regular_month_lengths(COMMON_YEAR_MONTHS);
constexpr MonthArray REGULAR_LEAP_YEAR = regular_month_lengths(LEAP_YEAR_MONTHS);

}  // namespace

void fill_month_lengths(int16_t month_count, int16_t year_type, MonthArray& lengths) {
    const MonthArray& regular =
        month_count == LEAP_YEAR_MONTHS ? REGULAR_LEAP_YEAR : REGULAR_COMMON_YEAR;
    std::copy_n(regular.begin(), month_count, lengths.begin());
    // Cheshvan and Kislev come before either Adar: their index is the same in
    // a year of either length.
    if (year_type == YEAR_DEFICIENT)
        lengths[static_cast<std::size_t>(month_index(HebrewMonth::kislev, month_count))] = 29;
    if (year_type == YEAR_COMPLETE)
        lengths[static_cast<std::size_t>(month_index(HebrewMonth::cheshvan, month_count))] = 30;
}

int16_t new_year_weekday_of(const HebrewYearData& d) {
    return compute_new_year_weekday(d.molad_day[0], d.molad_hour[0], d.molad_part[0],
                                    d.months_before, d.month_count);
}

YearFacts compute_year_facts(int16_t year) {
    YearFacts f;
    HebrewYearData& d = f.data;
    compute_molads(year, d);
    d.new_year_weekday = new_year_weekday_of(d);
    f.next_new_year_weekday = new_year_weekday(static_cast<int16_t>(year + 1));
    d.year_type = classify_year(d.new_year_weekday, f.next_new_year_weekday, d.month_count);
    fill_month_lengths(d.month_count, d.year_type, d.month_lengths);
    f.days = days_in_year(d);
    return f;
}

}  // namespace orv
