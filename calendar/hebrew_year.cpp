#include "calendar/hebrew_year.h"

namespace orv {

void normalise_molad(int32_t& day, int32_t& hour, int32_t& parts) {
    int32_t q = parts / PARTS_PER_HOUR;
    parts -= PARTS_PER_HOUR * q;
    hour += q;
    q = hour / HOURS_PER_DAY;
    hour -= HOURS_PER_DAY * q;
    day += q;
    day -= 7 * (day / 7);
    if (day == 0) day = 7;
}

void compute_molads(int16_t year, HebrewYearData& out) {
    const int32_t cycles = (year - 1) / 19;
    const int32_t position = year - 19 * cycles;  // 1..19
    int32_t months = MONTHS_PER_CYCLE * cycles;
    for (int32_t p = 1; p < position; ++p) months += CYCLE_MONTHS[static_cast<std::size_t>(p - 1)];

    int32_t day = MEAN_MONTH_DAYS * months + EPOCH_MOLAD_DAY;
    int32_t hour = MEAN_MONTH_HOURS * months + EPOCH_MOLAD_HOURS;
    int32_t parts = MEAN_MONTH_PARTS * months + EPOCH_MOLAD_PARTS;
    normalise_molad(day, hour, parts);
    out.molad_day[0] = static_cast<int16_t>(day);
    out.molad_hour[0] = static_cast<int16_t>(hour);
    out.molad_part[0] = static_cast<int16_t>(parts);

    out.month_count = CYCLE_MONTHS[static_cast<std::size_t>(position - 1)];
    // Entry numbered (year - 2) mod 19 from 0 is the position of year - 1.
    out.months_before = CYCLE_MONTHS[static_cast<std::size_t>((year + 17) % 19)];
    out.months_after = CYCLE_MONTHS[static_cast<std::size_t>(year % 19)];

    for (std::size_t i = 1; i < static_cast<std::size_t>(out.month_count); ++i) {
        day = out.molad_day[i - 1] + MEAN_MONTH_DAYS;
        hour = out.molad_hour[i - 1] + MEAN_MONTH_HOURS;
        parts = out.molad_part[i - 1] + MEAN_MONTH_PARTS;
        normalise_molad(day, hour, parts);
        out.molad_day[i] = static_cast<int16_t>(day);
        out.molad_hour[i] = static_cast<int16_t>(hour);
        out.molad_part[i] = static_cast<int16_t>(parts);
    }
}

int16_t compute_new_year_weekday(int16_t day, int16_t hour, int16_t parts, int16_t months_before,
                                 int16_t month_count) {
    int16_t result = day;
    // A molad at noon or later puts the new year on the next day.
    if (hour >= 18) result = static_cast<int16_t>(result == 7 ? 1 : result + 1);
    // Rules 2 and 3 test the molad's own weekday and set the result outright.
    if (month_count == 12 && day == 3 && (hour > 9 || (hour == 9 && parts >= 204))) result = 5;
    if (months_before == 13 && day == 2 && (hour > 15 || (hour == 15 && parts >= 589))) result = 3;
    // 1 Tishre never falls on Sunday, Wednesday or Friday.
    if (result == 1 || result == 4 || result == 6) ++result;
    return result;
}

int16_t classify_year(int16_t new_year_weekday, int16_t next_new_year_weekday,
                      int16_t month_count) {
    const int16_t length = month_count == 13 ? 384 : 354;
    int16_t expected = static_cast<int16_t>((new_year_weekday + length) % 7);
    if (expected == 0) expected = 7;
    const int16_t difference = static_cast<int16_t>(next_new_year_weekday - expected);
    return difference == 6 ? YEAR_DEFICIENT : difference;
}

void fill_month_lengths(int16_t month_count, int16_t year_type, MonthArray& lengths) {
    lengths[0] = 30;
    for (std::size_t i = 1; i < static_cast<std::size_t>(month_count); ++i) {
        lengths[i] = lengths[i - 1] == 29 ? 30 : 29;
        if (month_count == 13 && i == 5) lengths[5] = 30;  // Adar I
    }
    if (year_type == YEAR_DEFICIENT) lengths[2] = 29;  // Kislev
    if (year_type == YEAR_COMPLETE) lengths[1] = 30;   // Cheshvan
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
    HebrewYearData next;
    compute_molads(static_cast<int16_t>(year + 1), next);
    f.next_new_year_weekday = new_year_weekday_of(next);
    d.year_type = classify_year(d.new_year_weekday, f.next_new_year_weekday, d.month_count);
    fill_month_lengths(d.month_count, d.year_type, d.month_lengths);
    int16_t days = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(d.month_count); ++i) days = static_cast<int16_t>(days + d.month_lengths[i]);
    f.days = days;
    return f;
}

}  // namespace orv
