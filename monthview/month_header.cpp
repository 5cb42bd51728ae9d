#include "monthview/month_header.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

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
    std::array<char, 8> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), year);
    const auto n = error == std::errc{} ? static_cast<std::size_t>(end - text.data()) : 0;
    for (std::size_t k = 0; k < n && k < 4; ++k) {
        put_char(bios, text[k], attr, row, static_cast<int16_t>(col + static_cast<int16_t>(k)));
    }
}

// Two month names and a separator between them, without a heap string (the
// header is drawn on every month step).
class HeaderText {
public:
    HeaderText(std::string_view a, char separator = 0, std::string_view b = {}) {
        add(a);
        if (separator != 0) add(std::string_view(&separator, 1));
        add(b);
    }
    std::string_view view() const { return {text_.data(), size_}; }

private:
    void add(std::string_view part) {
        const std::size_t n = std::min(part.size(), text_.size() - size_);
        std::copy_n(part.data(), n, text_.data() + size_);
        size_ += n;
    }
    std::array<char, 64> text_{};
    std::size_t size_ = 0;
};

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

    const int16_t m = secondary_month;
    const HeaderText primary_name =
        view_mode == ViewMode::civil
            ? HeaderText(civil_month_name(primary_month))
            : HeaderText(hebrew_letters ? hebrew_month_name_he(primary_month, months)
                                        : hebrew_month_name(primary_month, months));
    // Hebrew-letter names are stored in display order, so in Hebrew
    // orientation the next month comes first on screen and the pair reads,
    // right to left, this month, backslash, next month.
    const HeaderText secondary_text =
        view_mode != ViewMode::civil
            ? HeaderText(civil_month_name(m), '/', civil_month_name(next_month(m, 12)))
        : hebrew_letters ? HeaderText(hebrew_month_name_he(next_month(m, months), months), '\\',
                                      hebrew_month_name_he(m, months))
                         : HeaderText(hebrew_month_name(m, months), '/',
                                      hebrew_month_name(next_month(m, months), months));

    const auto n = static_cast<int16_t>(secondary_text.view().size());
    const auto first = static_cast<int16_t>(STRIP_LAST + 1 - n);
    for (int16_t k = 0; k < n; ++k) {
        put_char(bios, secondary_text.view()[static_cast<std::size_t>(k)], secondary_attr,
                 SECONDARY_ROW, static_cast<int16_t>(first + k));
    }
    for (int16_t col = static_cast<int16_t>(first - 1); col >= STRIP_FIRST; --col) {
        put_char(bios, ' ', secondary_attr, SECONDARY_ROW, col);
    }

    const int16_t x = std::min(first, PRIMARY_NAME_MAX_COL);
    const auto len = static_cast<int16_t>(primary_name.view().size());
    for (int16_t k = 0; k < len; ++k) {
        put_char(bios, primary_name.view()[static_cast<std::size_t>(k)], primary_attr, PRIMARY_ROW,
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
