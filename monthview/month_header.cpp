#include "monthview/month_header.h"

#include <algorithm>
#include <string>

#include "calendar/names.h"
#include "monthview/screen_text.h"

namespace orv {

namespace {

constexpr int16_t PRIMARY_ROW = 1;
constexpr int16_t SECONDARY_ROW = 2;
// Columns 61..77 of both rows hold the month names; every draw rewrites them.
constexpr int16_t STRIP_FIRST = 61;
constexpr int16_t STRIP_LAST = 77;
// The primary name starts with the secondary text, but never right of this.
constexpr int16_t PRIMARY_NAME_MAX_COL = 68;

// The first four characters of the year's decimal text from `col` on.
void put_year(Bios& bios, int16_t year, uint16_t attr, int16_t row, int16_t col) {
    const std::string text = std::to_string(year);
    for (std::size_t k = 0; k < text.size() && k < 4; ++k) {
        put_char(bios, text[k], attr, row, static_cast<int16_t>(col + static_cast<int16_t>(k)));
    }
}

// The month after month number m (1-based) of a calendar with `count` months.
int16_t next_month(int16_t m, int16_t count) {
    return static_cast<int16_t>(m + 1 > count ? 1 : m + 1);
}

}  // namespace

void draw_month_header(Bios& bios, const MonthAttributes& attrs, Language language,
                       ViewMode view_mode, int16_t months, int16_t primary_year,
                       int16_t secondary_year, int16_t primary_month, int16_t secondary_month) {
    const uint16_t primary_attr = attrs.primary_text;
    const uint16_t secondary_attr = attrs.secondary_text;
    const bool hebrew_letters = language == Language::hebrew;

    put_year(bios, primary_year, primary_attr, PRIMARY_ROW, 2);
    put_year(bios, secondary_year, secondary_attr, SECONDARY_ROW, 7);

    std::string primary_name;
    std::string secondary_text;
    if (view_mode == ViewMode::civil) {
        const int16_t m = secondary_month;
        const int16_t next = next_month(m, months);
        primary_name = civil_month_name(primary_month);
        // Hebrew-letter names are stored in display order, so in Hebrew
        // orientation the next month comes first on screen and the pair reads,
        // right to left, this month, backslash, next month.
        secondary_text = hebrew_letters ? std::string(hebrew_month_name_he(next, months)) + "\\" +
                                              hebrew_month_name_he(m, months)
                                        : std::string(hebrew_month_name(m, months)) + "/" +
                                              hebrew_month_name(next, months);
    } else {
        const int16_t m = secondary_month;
        primary_name = hebrew_letters ? hebrew_month_name_he(primary_month, months)
                                      : hebrew_month_name(primary_month, months);
        secondary_text =
            std::string(civil_month_name(m)) + "/" + civil_month_name(next_month(m, 12));
    }

    const auto n = static_cast<int16_t>(secondary_text.size());
    const auto first = static_cast<int16_t>(STRIP_LAST + 1 - n);
    for (int16_t k = 0; k < n; ++k) {
        put_char(bios, secondary_text[static_cast<std::size_t>(k)], secondary_attr, SECONDARY_ROW,
                 static_cast<int16_t>(first + k));
    }
    for (int16_t col = static_cast<int16_t>(first - 1); col >= STRIP_FIRST; --col) {
        put_char(bios, ' ', secondary_attr, SECONDARY_ROW, col);
    }

    const int16_t x = std::min(first, PRIMARY_NAME_MAX_COL);
    const auto len = static_cast<int16_t>(primary_name.size());
    for (int16_t k = 0; k < len; ++k) {
        put_char(bios, primary_name[static_cast<std::size_t>(k)], primary_attr, PRIMARY_ROW,
                 static_cast<int16_t>(x + k));
    }
    for (int16_t col = static_cast<int16_t>(x + len); col <= STRIP_LAST; ++col) {
        put_char(bios, ' ', primary_attr, PRIMARY_ROW, col);
    }
    for (int16_t col = static_cast<int16_t>(x - 1); col >= STRIP_FIRST; --col) {
        put_char(bios, ' ', primary_attr, PRIMARY_ROW, col);
    }
}

}  // namespace orv
