#include "holidays/holiday_table.h"

#include <cstddef>

#include "calendar/hebrew_text.h"

namespace orv {

namespace {

// The first record the civil-month view lists: Tu B'Shvat.
constexpr std::size_t CIVIL_VIEW_FIRST_RECORD = 6;

// Copies a NUL-terminated text into a fixed field, the rest of it NUL.
template <std::size_t N>
constexpr std::array<char, N> field(const char* text) {
    std::array<char, N> out{};
    for (std::size_t i = 0; i + 1 < N && text[i] != '\0'; ++i) out[i] = text[i];
    return out;
}

// One record; the Hebrew texts arrive already in display order.
constexpr HolidayRecord record(const char* english_name, const HebrewText& hebrew_name,
                               const char* english_abbrev, const HebrewText& hebrew_abbrev,
                               int16_t days, int16_t month, int16_t first_day) {
    HolidayRecord r;
    r.english_name = field<16>(english_name);
    r.hebrew_name = field<14>(hebrew_name.c_str());
    r.english_abbrev = field<7>(english_abbrev);
    r.hebrew_abbrev = field<7>(hebrew_abbrev.c_str());
    r.days = days;
    r.month = month;
    r.first_day = first_day;
    return r;
}

// Hebrew names are right-aligned to 12 characters.
constexpr std::size_t HEBREW_NAME_WIDTH = 12;

constexpr std::array<HolidayRecord, HOLIDAY_COUNT + 1> make_holiday_table() {
    constexpr std::size_t W = HEBREW_NAME_WIDTH;
    return {{
        record("Rosh HaShanah", hebrew("ראש השנה", W), "Rsh H", hebrew("ר״השנ"), 2, 0, 1),
        record("Yom Kippur", hebrew("יום כיפור", W), "YKipr", hebrew("כיפור"), 1, 0, 10),
        record("Sukkoth", hebrew("סוכות", W), "Sukot", hebrew("סוכות"), 7, 0, 15),
        record("Shmini Atzeret", hebrew("שמיני עצרת", W), "Shmni", hebrew("שמ״עצ"), 1, 0, 22),
        record("Simchat Torah", hebrew("שמחת תורה", W), "SimTo", hebrew("שמ״תו"), 1, 0, 23),
        record("Hanukkah", hebrew("חנוכה", W), "Hnuka", hebrew("חנוכה"), 8, 2, 25),
        record("Tu B'Shvat", hebrew("ט״ו בשבט", W), "TuBSh", hebrew("טו״בש"), 1, 4, 15),
        record("Purim", hebrew("פורים", W), "Purim", hebrew("פורים"), 1, 5, 14),
        record("Pesach", hebrew("פסח", W), "Pesah", hebrew("פסח"), 8, 6, 15),
        record("Lag B'Omer", hebrew("ל״ג בעומר", W), "LgBOm", hebrew("לג״בע"), 1, 7, 18),
        record("Shavuot", hebrew("שבועות", W), "Shvut", hebrew("שבוע״"), 2, 8, 6),
        record("Tisha B'Av", hebrew("תשעה באב", W), "FastAv", hebrew("צום״אב"), 1, 10, 9),
        record("Tisha B'Av", hebrew("תשעה באב", W), "FastAv", hebrew("צום״אב"), 1, 10, 10),
        HolidayRecord{},
    }};
}

}  // namespace

constexpr std::array<HolidayRecord, HOLIDAY_COUNT + 1> HOLIDAY_TABLE = make_holiday_table();

namespace {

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
    month = leap_shifted_month(month, data_y.month_count);

    // The festival lies `offset` days after 1 Tishre: the days before it in
    // its month and the whole months before that.
    int32_t offset = day - 1;
    for (int16_t i = 0; i < month; ++i) offset += lengths[static_cast<std::size_t>(i)];
    HolidayDate result;
    result.civil = civil_date_plus(next_year ? new_year_next : new_year_y, offset);
    result.weekday = weekday_of_count(new_year_weekday_of(data) + offset);
    return result;
}

// The records of each month of the 12-month numbering, as a range of table
// indexes [first, last): the table is ordered by month.
struct RecordRange {
    int16_t first = 0;
    int16_t last = 0;
};

constexpr std::array<RecordRange, 12> make_records_by_month() {
    std::array<RecordRange, 12> ranges{};
    for (int16_t r = 0; r < static_cast<int16_t>(HOLIDAY_COUNT); ++r) {
        RecordRange& range =
            ranges[static_cast<std::size_t>(HOLIDAY_TABLE[static_cast<std::size_t>(r)].month)];
        if (range.first == range.last) range.first = r;
        range.last = static_cast<int16_t>(r + 1);
    }
    return ranges;
}

constexpr std::array<RecordRange, 12> RECORDS_BY_MONTH = make_records_by_month();
static_assert(RECORDS_BY_MONTH[TEVET].first == RECORDS_BY_MONTH[TEVET].last);

// The month of the 12-month numbering whose records can fall in month index
// hebrew_month of a year of month_count months (leap_shifted_month turned
// back), or -1 for Adar I, which has none.
constexpr int16_t unshifted_month(int16_t hebrew_month, int16_t month_count) {
    if (month_count != LEAP_YEAR_MONTHS || hebrew_month <= SHVAT) return hebrew_month;
    return hebrew_month == ADAR ? int16_t{-1} : static_cast<int16_t>(hebrew_month - 1);
}

// Whether `record` falls on (hebrew_month, hebrew_day) of the displayed year:
// its own days, shifted into a 13-month year, or the days of Hanukkah that
// run into Tevet (two after a 30-day Kislev, three after a 29-day one).
bool record_matches(const HolidayRecord& record, int16_t hebrew_month, int16_t hebrew_day,
                    int16_t month_count, int16_t kislev_length) {
    if (leap_shifted_month(record.month, month_count) == hebrew_month &&
        hebrew_day >= record.first_day && hebrew_day <= record.first_day + record.days - 1) {
        return true;
    }
    return record.month == KISLEV && hebrew_month == TEVET &&
           hebrew_day <= (kislev_length == 30 ? 2 : 3);
}

}  // namespace

int16_t holiday_of_day(int16_t cell, int16_t hebrew_month, int16_t hebrew_day, int16_t month_count,
                       int16_t kislev_length) {
    // Only the records of the cell's own month can match, and in Tevet those
    // of Hanukkah (Tevet has none of its own); they are scanned in table
    // order, so the first match decides as in a scan of the whole table.
    const int16_t month = unshifted_month(hebrew_month, month_count);
    RecordRange range{};
    if (month >= 0)
        range = RECORDS_BY_MONTH[static_cast<std::size_t>(month == TEVET ? KISLEV : month)];
    for (int16_t r = range.first; r < range.last; ++r) {
        const HolidayRecord& record = HOLIDAY_TABLE[static_cast<std::size_t>(r)];
        if (!record_matches(record, hebrew_month, hebrew_day, month_count, kislev_length)) {
            continue;
        }
        // The weekday is the logical cell's: a Saturday cell ends in 0 mod 7.
        if (record.month == AV && record.first_day == 9 && cell % 7 == 0) return NO_HOLIDAY;
        if (record.month == AV && record.first_day == 10 && cell % 7 != 1) return NO_HOLIDAY;
        return static_cast<int16_t>(r);
    }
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
    HebrewYearData data_y;
    HebrewYearData data_next;
    compute_molads(year, data_y);
    compute_molads(static_cast<int16_t>(year + 1), data_next);

    const CivilDate new_year_y = civil_new_year_date(year);
    const CivilDate new_year_next = civil_new_year_date(static_cast<int16_t>(year + 1));

    HolidayList list;
    const std::size_t first = view_mode == ViewMode::civil ? CIVIL_VIEW_FIRST_RECORD : 0;
    std::size_t r = first;
    for (;;) {
        const HolidayRecord& rec = HOLIDAY_TABLE[r];
        if (rec.english_name[0] == '\0') {
            // The civil view wraps round to Rosh HaShanah of the next year.
            if (view_mode != ViewMode::civil) break;
            r = 0;
            continue;
        }
        const HolidayDate date =
            place_holiday(lengths_y, lengths_next, rec.first_day, rec.month, view_mode, data_y,
                          data_next, new_year_y, new_year_next);
        if (rec.month == SIVAN) list.shavuot_weekday = date.weekday;
        // The Sunday form of the fast of Av is computed but takes no line.
        const bool postponed_fast = rec.month == AV && rec.first_day == 10;
        if (!postponed_fast && static_cast<std::size_t>(list.count) < list.lines.size()) {
            list.lines[static_cast<std::size_t>(list.count)] =
                HolidayLine{static_cast<int16_t>(r), date};
            ++list.count;
        }
        ++r;
        if (r == first && view_mode == ViewMode::civil) break;
    }
    return list;
}

}  // namespace orv
