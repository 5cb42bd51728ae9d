// The holidays window (F4): the festivals of the year in a 44 x 13 window,
// one line each with its Hebrew date, weekday and civil date.
#include "holidays/window/holidays_window.h"

#include <array>
#include <cstdio>

#include "calendar/hebrew_text.h"
#include "calendar/names.h"
#include "holidays/holiday_table.h"

namespace orv {

namespace {

constexpr int16_t WINDOW_ROW = 5;
constexpr int16_t WINDOW_COL = 15;
constexpr int16_t WINDOW_WIDTH = 44;
// One interior row per festival and an empty last row.
constexpr int16_t WINDOW_HEIGHT = static_cast<int16_t>(FESTIVAL_COUNT + 1);

// A festival's line names it in English (up to 15 characters) or in Hebrew,
// right-aligned to 12 columns.
constexpr std::size_t HEBREW_NAME_WIDTH = 12;
struct HolidayName {
    const char* english;
    HebrewText hebrew;
};
constexpr HolidayName holiday_name(const char* english, const HebrewText& hebrew) {
    return {english, hebrew};
}

// Indexed by Festival. The Hebrew texts arrive already in display order.
constexpr std::array<HolidayName, FESTIVAL_COUNT> HOLIDAY_NAMES = {{
    holiday_name("Rosh HaShanah", hebrew("ראש השנה", HEBREW_NAME_WIDTH)),
    holiday_name("Yom Kippur", hebrew("יום כיפור", HEBREW_NAME_WIDTH)),
    holiday_name("Sukkoth", hebrew("סוכות", HEBREW_NAME_WIDTH)),
    holiday_name("Shmini Atzeret", hebrew("שמיני עצרת", HEBREW_NAME_WIDTH)),
    holiday_name("Simchat Torah", hebrew("שמחת תורה", HEBREW_NAME_WIDTH)),
    holiday_name("Hanukkah", hebrew("חנוכה", HEBREW_NAME_WIDTH)),
    holiday_name("Tu B'Shvat", hebrew("ט״ו בשבט", HEBREW_NAME_WIDTH)),
    holiday_name("Purim", hebrew("פורים", HEBREW_NAME_WIDTH)),
    holiday_name("Pesach", hebrew("פסח", HEBREW_NAME_WIDTH)),
    holiday_name("Lag B'Omer", hebrew("ל״ג בעומר", HEBREW_NAME_WIDTH)),
    holiday_name("Shavuot", hebrew("שבועות", HEBREW_NAME_WIDTH)),
    holiday_name("Tisha B'Av", hebrew("תשעה באב", HEBREW_NAME_WIDTH)),
}};

constexpr int16_t DAY_COL = 16;
constexpr int16_t MONTH_COL = 19;
constexpr int16_t CIVIL_COL = 27;

// Name of the month a festival's line shows: its month in a year of the
// record year's month count (Purim of a 13-month year is in Adar II).
const char* line_month_name(const HolidayRecord& record, int16_t month_count, Language language) {
    const auto number = static_cast<int16_t>(month_index(record.month, month_count) + 1);
    return language == Language::hebrew ? hebrew_month_name_he(number, month_count)
                                        : hebrew_month_name(number, month_count);
}

// The 17-character civil date of a line: "Sha, Sep 30, 1989", "Mon, Oct  9,
// 1989" (English in both orientations; the day keeps its leading blank).
std::array<char, 40> civil_date_text(const HolidayDate& date) {
    std::array<char, 40> text{};
    std::snprintf(text.data(), text.size(), "%.3s, %.3s %2d, %d", weekday_name(date.weekday),
                  civil_month_name(date.civil.month), date.civil.day, date.civil.year);
    return text;
}

}  // namespace

int16_t show_holidays(WindowLayer& wl, Bios& bios, Language language, uint8_t text_attr,
                      uint8_t border_attr, ViewMode view_mode, int16_t year, int16_t display,
                      const MonthArray& lengths_y, const MonthArray& lengths_next) {
    const HolidayList list = compute_holidays(year, view_mode, lengths_y, lengths_next);
    if (display == 0) return list.shavuot_weekday;

    Window* w = wl.wn_create(0, WINDOW_ROW, WINDOW_COL, WINDOW_WIDTH, WINDOW_HEIGHT, text_attr,
                             border_attr);
    if (w == nullptr) return list.shavuot_weekday;  // nothing to show in
    wl.wn_title(w, " Jewish Holidays ");

    // Purim is always of year Y, in both views.
    const int16_t month_count = months_in_year(year);
    for (int16_t line = 0; line < static_cast<int16_t>(list.lines.size()); ++line) {
        const HolidayLine& entry = list.lines[static_cast<std::size_t>(line)];
        const HolidayRecord& record = holiday_record(entry.festival);
        const HolidayName& name = HOLIDAY_NAMES[static_cast<std::size_t>(entry.festival)];
        // The Hebrew name is held right-aligned to 12 columns already.
        wl.wn_puts(w, line, 0, language == Language::hebrew ? name.hebrew.c_str() : name.english);
        std::array<char, 12> day{};
        std::snprintf(day.data(), day.size(), "%2d", record.first_day);
        wl.wn_puts(w, line, DAY_COL, day.data());
        wl.wn_puts(w, line, MONTH_COL, line_month_name(record, month_count, language));
        wl.wn_puts(w, line, CIVIL_COL, civil_date_text(entry.date).data());
    }

    bios.read_key();  // any key closes
    wl.wn_close(w);
    return list.shavuot_weekday;
}

}  // namespace orv
