#include "calendar/hebrew_year.h"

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
    const int32_t months = months_before_year(year);

    int32_t day = MEAN_MONTH_DAYS * months + EPOCH_MOLAD_DAY;
    int32_t hour = MEAN_MONTH_HOURS * months + EPOCH_MOLAD_HOURS;
    int32_t parts = MEAN_MONTH_PARTS * months + EPOCH_MOLAD_PARTS;
    normalise_molad(day, hour, parts);
    out.molad_day[0] = static_cast<int16_t>(day);
    out.molad_hour[0] = static_cast<int16_t>(hour);
    out.molad_part[0] = static_cast<int16_t>(parts);

    out.month_count = months_in_year(year);
    out.months_before = months_in_year(year - 1);  // year 0 stands at position 19
    out.months_after = months_in_year(year + 1);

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
    if (hour >= 18) result = weekday_after(result, 1);
    // Rules 2 and 3 test the molad's own weekday and set the result outright.
    if (month_count == COMMON_YEAR_MONTHS && day == TUESDAY &&
        (hour > 9 || (hour == 9 && parts >= 204)))
        result = THURSDAY;
    if (months_before == LEAP_YEAR_MONTHS && day == MONDAY &&
        (hour > 15 || (hour == 15 && parts >= 589)))
        result = TUESDAY;
    // 1 Tishre never falls on Sunday, Wednesday or Friday.
    if (result == SUNDAY || result == WEDNESDAY || result == FRIDAY) ++result;
    return result;
}

int16_t classify_year(int16_t new_year_weekday, int16_t next_new_year_weekday,
                      int16_t month_count) {
    // A regular year has 354 days, a regular 13-month year 384.
    const int16_t length = month_count == LEAP_YEAR_MONTHS ? 384 : 354;
    const int16_t expected = weekday_of_count(new_year_weekday + length);
    const int16_t difference = static_cast<int16_t>(next_new_year_weekday - expected);
    return difference == 6 ? YEAR_DEFICIENT : difference;
}

void fill_month_lengths(int16_t month_count, int16_t year_type, MonthArray& lengths) {
    lengths[0] = 30;
    for (std::size_t i = 1; i < static_cast<std::size_t>(month_count); ++i) {
        lengths[i] = lengths[i - 1] == 29 ? 30 : 29;
        if (month_count == LEAP_YEAR_MONTHS && i == ADAR) lengths[ADAR] = 30;  // Adar I
    }
    if (year_type == YEAR_DEFICIENT) lengths[KISLEV] = 29;
    if (year_type == YEAR_COMPLETE) lengths[CHESHVAN] = 30;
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
    f.days = days_in_year(d);
    return f;
}

}  // namespace orv
