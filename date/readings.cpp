#include "date/readings.h"

#include "calendar/hebrew_month.h"
#include "holidays/holiday_table.h"

namespace orv::date {

std::vector<ReadingDay> reading_schedule(int hebrew_year, bool israel) {
    const YearShape s = year_shape(hebrew_year);
    HebrewYearData data;
    compute_molads(static_cast<int16_t>(hebrew_year), data);
    const auto count = static_cast<int16_t>(s.month_count);
    const HolidayRecord& shavuot = holiday_record(Festival::shavuot);
    const int shavuot_weekday = weekday_of(
        to_day(HebrewDay{hebrew_year, month_index(shavuot.month, count), shavuot.first_day}, s));
    const int next_new_year_weekday = weekday_of(s.new_year + std::chrono::days{s.length});
    const ParshaSchedule schedule = build_parsha_schedule(
        data.molad_day[0], data.molad_hour[0], data.molad_part[0], data.months_before,
        data.month_count, s.month_lengths, static_cast<int16_t>(shavuot_weekday),
        static_cast<int16_t>(next_new_year_weekday),
        israel ? Observance::israel : Observance::diaspora);
    std::vector<ReadingDay> out;
    for (const ParshaEntry& e : schedule) {
        if (e.reading.is_none()) break;
        // Only the first Sabbath (Bereshit, the last of Tishre) is in the
        // year's own Tishre: month 0 after it is Tishre of the next year.
        const bool next_year = !out.empty() && e.month == 0;
        out.push_back(
            ReadingDay{to_day(HebrewDay{next_year ? hebrew_year + 1 : hebrew_year, e.month, e.day}),
                       e.reading});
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

ReadingDay reading_on(Day day, bool israel) {
    const std::vector<ReadingDay> found = readings_between(day, day, israel);
    return found.empty() ? ReadingDay{day, Reading{}} : found.front();
}

}  // namespace orv::date
