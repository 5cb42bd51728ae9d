// The statistics window (F5): the molad of every month of the displayed
// Hebrew year on the left, the year's number, type and length on the right.
#include "stats/statistics_window.h"

#include <array>
#include <cstdio>
#include <string>

#include "calendar/hebrew_text.h"
#include "calendar/hebrew_year.h"
#include "calendar/names.h"
#include "context/year_context.h"

namespace orv {

namespace {

constexpr int16_t WINDOW_ROW = 5;
constexpr int16_t WINDOW_COL = 15;
constexpr int16_t WINDOW_WIDTH = 44;
constexpr int16_t WINDOW_HEIGHT = 16;

constexpr int16_t LINE_COL = 30;  // the vertical line between the two parts
constexpr int16_t SEPARATOR_ROW = 2;
constexpr int16_t FIGURES_COL = 31;
constexpr int16_t YEAR_COL = 35;
constexpr int16_t FIRST_MOLAD_ROW = 3;

constexpr char VERTICAL_LINE[] = "\xB3";
constexpr char CROSSING[] = "\xC5";

// Texts of the English orientation.
constexpr const char* MOLAD_TITLE = "MOLAD:";
constexpr const char* COLUMN_HEADS = "Month             day hr   pt";
constexpr std::array<const char*, 3> YEAR_TYPE_WORDS = {"Deficient ", "Regular ", "Complete "};
constexpr const char* MOLAD_FORMAT = "%-10s %10s %2d %4d";

// Texts of the Hebrew orientation, in display order: the title and the
// column heads line up over the 23 columns of a Hebrew molad line.
constexpr HebrewText MOLAD_TITLE_HE = hebrew("מולד:", 23);
constexpr HebrewText COLUMN_HEADS_HE = hebrew("חלק שעה יום     חודש   ");
static_assert(COLUMN_HEADS_HE.size == 23);
// The adjective, padded to six columns, then " שנה": reading right to left,
// "year" and then the adjective.
constexpr std::array<HebrewText, 3> YEAR_TYPE_WORDS_HE = {hebrew("חסרה", 6), hebrew("כסדרן", 6),
                                                          hebrew("מלאה", 6)};
constexpr HebrewText YEAR_WORD_HE = hebrew("שנה ");
constexpr HebrewText DAYS_WORDS_HE = hebrew("ימים לשנה");
constexpr const char* MOLAD_FORMAT_HE = "%7s %7s %2d %4d";

}  // namespace

void show_statistics_window(WindowLayer& wl, Bios& bios, Language language, uint8_t text_attr,
                            uint8_t border_attr, const YearContext& ctx) {
    const bool hebrew_side = language == Language::hebrew;
    const HebrewYearData& year = ctx.slot[1];

    Window* w = wl.wn_create(0, WINDOW_ROW, WINDOW_COL, WINDOW_WIDTH, WINDOW_HEIGHT, text_attr,
                             border_attr);
    if (w == nullptr) return;  // nothing to show in
    wl.wn_title(w, " Statistics ");

    wl.wn_puts(w, 0, 0, hebrew_side ? MOLAD_TITLE_HE.c_str() : MOLAD_TITLE);
    wl.wn_puts(w, 1, 0, hebrew_side ? COLUMN_HEADS_HE.c_str() : COLUMN_HEADS);
    const std::string rule(static_cast<std::size_t>(WINDOW_WIDTH), '\xC4');
    wl.wn_puts(w, SEPARATOR_ROW, 0, rule.c_str());
    for (int16_t row = 0; row < WINDOW_HEIGHT; ++row) wl.wn_puts(w, row, LINE_COL, VERTICAL_LINE);
    wl.wn_puts(w, SEPARATOR_ROW, LINE_COL, CROSSING);

    std::array<char, 16> number{};
    std::snprintf(number.data(), number.size(), "%d", ctx.hebrew_year);
    wl.wn_puts(w, 1, YEAR_COL, number.data());

    // Slot 1's stored new-year weekday follows the shown month in the Hebrew
    // view, so the weekday of 1 Tishre is computed from the Tishre molad.
    const int16_t new_year = new_year_weekday_of(year);
    const int16_t type = classify_year(new_year, ctx.slot[2].new_year_weekday, year.month_count);
    const auto type_index = static_cast<std::size_t>(type + 1);  // -1..1 to 0..2
    std::string type_text =
        hebrew_side ? std::string(YEAR_TYPE_WORDS_HE[type_index].view()) + YEAR_WORD_HE.c_str()
                    : std::string(YEAR_TYPE_WORDS[type_index]) + "yr";
    wl.wn_puts(w, 3, FIGURES_COL, type_text.c_str());

    std::snprintf(number.data(), number.size(), "%d", days_in_year(year));
    const std::string days_text = hebrew_side
                                      ? std::string(DAYS_WORDS_HE.view()) + " " + number.data()
                                      : std::string(number.data()) + " days/yr";
    wl.wn_puts(w, 5, FIGURES_COL, days_text.c_str());

    for (int16_t i = 0; i < year.month_count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const auto month_number = static_cast<int16_t>(i + 1);
        wl.wn_locate(w, static_cast<int16_t>(FIRST_MOLAD_ROW + i), 0);
        if (hebrew_side) {
            wl.wn_printf(w, MOLAD_FORMAT_HE, hebrew_month_name_he(month_number, year.month_count),
                         weekday_name_he(static_cast<int16_t>(8 - year.molad_day[k])),
                         year.molad_hour[k], year.molad_part[k]);
        } else {
            wl.wn_printf(w, MOLAD_FORMAT, hebrew_month_name(month_number, year.month_count),
                         weekday_name(year.molad_day[k]), year.molad_hour[k], year.molad_part[k]);
        }
    }

    bios.read_key();  // any key closes; it has no further effect
    wl.wn_close(w);
}

}  // namespace orv
