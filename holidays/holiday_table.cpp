#include "holidays/holiday_table.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace orv {

namespace {

// The first festival the civil-month view lists.
constexpr Festival CIVIL_VIEW_FIRST = Festival::tu_bishvat;

// holiday_civil_date with the civil dates of 1 Tishre of Y and Y + 1 already
// known, so that a list of festivals finds them once rather than per record.
HolidayDate place_holiday(const MonthArray& lengths_y, const MonthArray& lengths_next, int16_t day,
                          int16_t month, ViewMode view_mode, const HebrewYearData& data_y,
                          const HebrewYearData& data_next, const CivilDate& new_year_y,
                          const CivilDate& new_year_next) {
    // The civil-month view lists one civil year: its autumn and winter
    // festivals (Tishre..Kislev) belong to the Hebrew year that begins in it.
    const bool next_year = view_mode == ViewMode::civil && month <= KISLEV;
    const HebrewYearData& data = next_year ? data_next : data_y;
    const MonthArray& lengths = next_year ? lengths_next : lengths_y;

    // Leap-year shift: from Adar on, a 13-month year has one month more before
    // the festival (the 12-month index 5 becomes Adar II).
    month = month_index(static_cast<HebrewMonth>(month), data_y.month_count);

    // The festival lies `offset` days after 1 Tishre: the days before it in
    // its month and the whole months before that.
    const int16_t offset = day_of_year(month, day, lengths);
    HolidayDate result;
    result.civil = civil_date_plus(next_year ? new_year_next : new_year_y, offset);
    result.weekday = weekday_of_count(new_year_weekday_of(data) + offset);
    return result;
}

// The year data of Y and Y + 1, which placing a festival of the list needs.
std::pair<HebrewYearData, HebrewYearData> molads_of_two_years(int16_t year) {
    std::pair<HebrewYearData, HebrewYearData> years;
    compute_molads(year, years.first);
    compute_molads(static_cast<int16_t>(year + 1), years.second);
    return years;
}

static_assert(RECORDS_BY_MONTH[TEVET].first == RECORDS_BY_MONTH[TEVET].last);

// The most days a festival of the table is moved on (the fast of Av, from a
// Sabbath to the Sunday).
constexpr int16_t LATEST_FESTIVAL_MOVE = festival_move(Festival::tisha_bav, SATURDAY);
static_assert(LATEST_FESTIVAL_MOVE >= 0);

// The days of each month on which one of its festivals can fall, moved or
// not, as bits (day d: bit d); most days of a grid have none.
constexpr std::array<uint32_t, 12> FESTIVAL_DAYS_BY_MONTH = [] {
    std::array<uint32_t, 12> days{};
    for (std::size_t r = 0; r < FESTIVAL_COUNT; ++r) {
        const HolidayRecord& record = HOLIDAY_TABLE[r];
        const int last = record.first_day + record.days - 1 + LATEST_FESTIVAL_MOVE;
        for (int d = record.first_day; d <= last && d < 32; ++d)
            days[static_cast<std::size_t>(record.month)] |= uint32_t{1} << d;
    }
    return days;
}();

// Whether festival `f` falls on day `hebrew_day` of its own month, the day of
// logical cell `cell` (a Saturday cell ends in 0 mod 7): its dated days,
// moved as a fast is moved.
bool festival_on_day(Festival f, int16_t cell, int16_t hebrew_day) {
    const HolidayRecord& record = holiday_record(f);
    const int16_t last = static_cast<int16_t>(record.first_day + record.days - 1);
    if (hebrew_day < record.first_day || hebrew_day > last + LATEST_FESTIVAL_MOVE) return false;
    // Only a festival that a Sabbath moves needs the weekday.
    if (festival_move(f, SATURDAY) == 0) return hebrew_day <= last;
    // The weekday of its dated first day, when that is the cell's week.
    const int16_t before = static_cast<int16_t>(hebrew_day - record.first_day);
    const int16_t first_weekday =
        before < DAYS_PER_WEEK ? weekday_before(weekday_of_count(cell), before) : int16_t{0};
    const int16_t first = static_cast<int16_t>(record.first_day + festival_move(f, first_weekday));
    return hebrew_day >= first && hebrew_day <= first + record.days - 1;
}

}  // namespace

int16_t holiday_of_day(int16_t cell, int16_t hebrew_month, int16_t hebrew_day, int16_t month_count,
                       int16_t kislev_length) {
    // Only the festivals of the cell's own month can match, scanned in table
    // order, so that the first match decides as in a scan of the whole table.
    const HebrewMonth month = month_at(hebrew_month, month_count);
    if (month == HebrewMonth::adar_i) return NO_HOLIDAY;  // it has none
    if (month == HebrewMonth::tevet) {
        // Tevet has no festival of its own; Kislev's (Chanukah) runs into
        // it, two days after a 30-day Kislev, three after a 29-day one.
        const RecordRange kislev = RECORDS_BY_MONTH[static_cast<std::size_t>(HebrewMonth::kislev)];
        const bool into_tevet = hebrew_day <= (kislev_length == 30 ? 2 : 3);
        return kislev.first < kislev.last && into_tevet ? kislev.first : NO_HOLIDAY;
    }
    if (hebrew_day < 0 || hebrew_day >= 32 ||
        (FESTIVAL_DAYS_BY_MONTH[static_cast<std::size_t>(month)] >> hebrew_day & 1u) == 0)
        return NO_HOLIDAY;
    const RecordRange range = RECORDS_BY_MONTH[static_cast<std::size_t>(month)];
    for (int16_t r = range.first; r < range.last; ++r)
        if (festival_on_day(static_cast<Festival>(r), cell, hebrew_day)) return r;
    return NO_HOLIDAY;
}

HolidayDate holiday_civil_date(const MonthArray& lengths_y, const MonthArray& lengths_next,
                               int16_t year, int16_t day, int16_t month, ViewMode view_mode,
                               const HebrewYearData& data_y, const HebrewYearData& data_next) {
    const bool next_year = view_mode == ViewMode::civil && month <= KISLEV;
    const CivilDate new_year =
        civil_new_year_date(next_year ? static_cast<int16_t>(year + 1) : year);
    return place_holiday(lengths_y, lengths_next, day, month, view_mode, data_y, data_next,
                         new_year, new_year);
}

HolidayList compute_holidays(int16_t year, ViewMode view_mode, const MonthArray& lengths_y,
                             const MonthArray& lengths_next) {
    const auto [data_y, data_next] = molads_of_two_years(year);

    const CivilDate new_year_y = civil_new_year_date(year);
    const CivilDate new_year_next = civil_new_year_date(static_cast<int16_t>(year + 1));

    // The Hebrew view lists the table in order; the civil view from Tu
    // BiShvat to its end, then round to Rosh HaShanah .. Chanukah.
    HolidayList list;
    const std::size_t first =
        view_mode == ViewMode::civil ? static_cast<std::size_t>(CIVIL_VIEW_FIRST) : 0;
    for (std::size_t i = 0; i < FESTIVAL_COUNT; ++i) {
        const auto f = static_cast<Festival>((first + i) % FESTIVAL_COUNT);
        const HolidayRecord& rec = holiday_record(f);
        const HolidayDate date =
            place_holiday(lengths_y, lengths_next, rec.first_day, static_cast<int16_t>(rec.month),
                          view_mode, data_y, data_next, new_year_y, new_year_next);
        if (f == Festival::shavuot) list.shavuot_weekday = date.weekday;
        list.lines[i] = HolidayLine{f, date};
    }
    return list;
}

int16_t shavuot_weekday(int16_t year, ViewMode view_mode, const MonthArray& lengths_y,
                        const MonthArray& lengths_next) {
    const auto [data_y, data_next] = molads_of_two_years(year);
    const HolidayRecord& rec = holiday_record(Festival::shavuot);
    return holiday_civil_date(lengths_y, lengths_next, year, rec.first_day,
                              static_cast<int16_t>(rec.month), view_mode, data_y, data_next)
        .weekday;
}

}  // namespace orv
