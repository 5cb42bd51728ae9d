// The festivals and fasts the calendar knows, by identity: their dates, the
// rules that move or shorten them, and the civil date of each in a given
// Hebrew year. Pure computation; the names they are shown by belong to the
// screens and programs that show them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "calendar/civil_calendar.h"
#include "calendar/hebrew_month.h"
#include "calendar/hebrew_year.h"
#include "calendar/modes.h"
#include "calendar/weekday.h"
#include "holidays/festival.h"

namespace orv {

// A festival's days: month in the numbering of a 12-month year (the
// HebrewMonth identity; month_index places it in a 13-month year), the day
// of its first day and how many consecutive days it lasts, as the diaspora
// keeps them.
struct HolidayRecord {
    int16_t days = 0;
    HebrewMonth month = HebrewMonth::tishre;
    int16_t first_day = 0;
};

// One record per Festival, in month order.
inline constexpr std::array<HolidayRecord, FESTIVAL_COUNT> HOLIDAY_TABLE = {{
    {2, HebrewMonth::tishre, 1},   // Rosh HaShanah
    {1, HebrewMonth::tishre, 10},  // Yom Kippur
    {7, HebrewMonth::tishre, 15},  // Sukkot
    {1, HebrewMonth::tishre, 22},  // Shmini Atzeret
    {1, HebrewMonth::tishre, 23},  // Simchat Torah
    {8, HebrewMonth::kislev, 25},  // Chanukah
    {1, HebrewMonth::shvat, 15},   // Tu BiShvat
    {1, HebrewMonth::adar, 14},    // Purim
    {8, HebrewMonth::nissan, 15},  // Pesach
    {1, HebrewMonth::iyar, 18},    // Lag BaOmer
    {2, HebrewMonth::sivan, 6},    // Shavuot
    {1, HebrewMonth::av, 9},       // Tisha B'Av
}};

constexpr const HolidayRecord& holiday_record(Festival f) {
    return HOLIDAY_TABLE[static_cast<std::size_t>(f)];
}

// The festivals of each month of the 12-month numbering, as a range of
// table indexes [first, last): the table is ordered by month.
struct RecordRange {
    int16_t first = 0;
    int16_t last = 0;
};

constexpr std::array<RecordRange, 12> make_records_by_month() {
    std::array<RecordRange, 12> ranges{};
    for (int16_t r = 0; r < static_cast<int16_t>(FESTIVAL_COUNT); ++r) {
        RecordRange& range =
            ranges[static_cast<std::size_t>(HOLIDAY_TABLE[static_cast<std::size_t>(r)].month)];
        if (range.first == range.last) range.first = r;
        range.last = static_cast<int16_t>(r + 1);
    }
    return ranges;
}

constexpr std::array<RecordRange, 12> RECORDS_BY_MONTH = make_records_by_month();

// The festival's days under `observance`: in Israel Pesach lasts seven days,
// Shavuot one, and Simchat Torah falls with Shmini Atzeret on 22 Tishre.
constexpr HolidayRecord observed_record(Festival f, Observance observance) {
    HolidayRecord r = holiday_record(f);
    if (observance != Observance::israel) return r;
    if (f == Festival::pesach) r.days = 7;
    if (f == Festival::shavuot) r.days = 1;
    if (f == Festival::simchat_torah)
        r.first_day = holiday_record(Festival::shmini_atzeret).first_day;
    return r;
}

// A minor fast's date in the numbering of a 12-month year (Adar: Adar II of
// a 13-month year).
struct MinorFastDate {
    HebrewMonth month = HebrewMonth::tishre;
    int16_t day = 0;
};
inline constexpr std::array<MinorFastDate, MINOR_FAST_COUNT> MINOR_FAST_DATES = {{
    {HebrewMonth::tishre, 3},   // Tzom Gedaliah
    {HebrewMonth::tevet, 10},   // Asara B'Tevet
    {HebrewMonth::adar, 13},    // Ta'anit Esther
    {HebrewMonth::tammuz, 17},  // the 17th of Tammuz
}};

// The days (-2, 0 or +1) by which a fast dated on weekday 1..7 is moved: a
// fast is not kept on the Sabbath. The fast of Av and the minor fasts then
// fall on the Sunday after (Tisha B'Av on 9 Av: on a Sabbath it is kept on
// Sunday 10 Av); the Fast of Esther, which cannot pass Purim on the day
// after it nor fall on the eve of the Sabbath, is brought forward to the
// Thursday before.
constexpr int16_t fast_move(int16_t weekday, bool brought_forward) {
    if (weekday != SATURDAY) return 0;
    return brought_forward ? int16_t{-2} : int16_t{1};
}
constexpr int16_t festival_move(Festival f, int16_t first_day_weekday) {
    return f == Festival::tisha_bav ? fast_move(first_day_weekday, false) : int16_t{0};
}
constexpr int16_t minor_fast_move(MinorFast fast, int16_t weekday) {
    return fast_move(weekday, fast == MinorFast::esther);
}

// The festival (first in table order) whose days under `observance` include
// day `day` of `month`, or none. Only a festival's own month is looked at
// (Chanukah's last days in Tevet are not), and no festival is moved. Inline:
// a year's reading schedule asks it for every Sabbath.
constexpr std::optional<Festival> festival_on(HebrewMonth month, int16_t day,
                                              Observance observance) {
    if (month == HebrewMonth::adar_i) return std::nullopt;
    const RecordRange range = RECORDS_BY_MONTH[static_cast<std::size_t>(month)];
    for (int16_t r = range.first; r < range.last; ++r) {
        const auto f = static_cast<Festival>(r);
        const HolidayRecord record = observed_record(f, observance);
        if (day >= record.first_day && day <= record.first_day + record.days - 1) return f;
    }
    return std::nullopt;
}

struct HolidayDate {
    int16_t weekday = 0;  // 1..7
    CivilDate civil;
};

// Weekday and civil date of the festival at (`month`, `day`) of the 12-month
// numbering in Hebrew year `year` (the record's year Y), as the holidays list
// of `view_mode` places it: the civil-month view takes Tishre..Kislev from
// year Y + 1. lengths_y / lengths_next are the month lengths of Y and Y + 1;
// data_y / data_next the molads and counts of Y and Y + 1.
HolidayDate holiday_civil_date(const MonthArray& lengths_y, const MonthArray& lengths_next,
                               int16_t year, int16_t day, int16_t month, ViewMode view_mode,
                               const HebrewYearData& data_y, const HebrewYearData& data_next);

// The festival list of a view: one line per festival, on its dated day (the
// fast of Av on 9 Av, also when that is a Sabbath).
struct HolidayLine {
    Festival festival = Festival::rosh_hashana;
    HolidayDate date;
};
struct HolidayList {
    std::array<HolidayLine, FESTIVAL_COUNT> lines{};  // every festival, in the view's order
    int16_t shavuot_weekday = 0;                      // weekday of 6 Sivan of year Y
};

// No festival label on a cell.
inline constexpr int16_t NO_HOLIDAY = -1;

// The festival whose label a grid cell carries, as its number (its
// HOLIDAY_TABLE index), or NO_HOLIDAY: logical cell 1..42 (cell mod 7 = 0 is
// a Saturday, 1 a Sunday) showing day hebrew_day of month index hebrew_month
// of a year of month_count months whose Kislev has kislev_length days. The
// first festival that falls on the day decides; a fast is labelled on the
// day it is kept (festival_move).
int16_t holiday_of_day(int16_t cell, int16_t hebrew_month, int16_t hebrew_day, int16_t month_count,
                       int16_t kislev_length);

// The computation behind the holidays window, without the window: year Y is
// the context's hebrew_year; Hebrew view lists Y's festivals from Rosh
// HaShanah, civil view from Tu B'Shvat of Y to Chanukah of Y + 1.
HolidayList compute_holidays(int16_t year, ViewMode view_mode, const MonthArray& lengths_y,
                             const MonthArray& lengths_next);
// compute_holidays(...).shavuot_weekday, without placing the other
// festivals.
int16_t shavuot_weekday(int16_t year, ViewMode view_mode, const MonthArray& lengths_y,
                        const MonthArray& lengths_next);

}  // namespace orv
