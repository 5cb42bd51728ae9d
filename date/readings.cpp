/*
 * Puts dates on the calendar core's list of Sabbath readings. The year's facts and the weekday of
 * Shavuot go into build_parsha_schedule, and its entries come back as days one week apart, counted
 * from the first. A range of days is answered by building the schedule of each Hebrew year it can
 * touch and keeping the days inside it.
 */
#include "date/readings.h"

#include "calendar/hebrew_month.h"
#include "holidays/holiday_table.h"

namespace orv::date {

std::vector<ReadingDay> reading_schedule(int hebrew_year, bool israel) {
    const auto year = static_cast<int16_t>(hebrew_year);
    const YearFacts f = compute_year_facts(year);
    const HebrewYearData& d = f.data;
    const HolidayRecord& shavuot = holiday_record(Festival::shavuot);
    const int16_t shavuot_weekday =
        weekday_of_count(d.new_year_weekday + day_of_year(month_index(shavuot.month, d.month_count),
                                                          shavuot.first_day, d.month_lengths));
    const ParshaSchedule schedule = build_parsha_schedule(
        d.molad_day[0], d.molad_hour[0], d.molad_part[0], d.months_before, d.month_count,
        d.month_lengths, shavuot_weekday, f.next_new_year_weekday,
        israel ? Observance::israel : Observance::diaspora);
    // The entries are consecutive Sabbaths from the first, in Tishre of the year.
    const Day first = hebrew_new_year(year) + std::chrono::days{schedule[0].day - 1};
    std::vector<ReadingDay> out;
    // The first entry without a reading ends the list. The size of out before each push is the
    // number of weeks since the first Sabbath: 0, then 1, then 2.
    for (const ParshaEntry& e : schedule) {
        if (e.reading.is_none()) break;
        out.push_back(
            ReadingDay{first + std::chrono::weeks{static_cast<int>(out.size())}, e.reading});
    }
    return out;
}

std::vector<ReadingDay> readings_between(Day first, Day last, bool israel) {
    std::vector<ReadingDay> out;
    // The Sabbaths of 1..23 Tishre belong to the previous year's schedule.
    for (int hy = to_hebrew(first).year - 1; hy <= to_hebrew(last).year; ++hy)
        for (const ReadingDay& r : reading_schedule(hy, israel))
            if (r.day >= first && r.day <= last) out.push_back(r);
    return out;
}

}  // namespace orv::date
