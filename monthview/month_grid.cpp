#include "monthview/month_grid.h"

#include "calendar/civil_calendar.h"
#include "holidays/holiday_labels.h"
#include "shell/program.h"

namespace orv {

namespace {

// Cells repeat every 3 screen rows and every 11 columns from the first cell's
// numbers at (7, 3) and (8, 9).
constexpr std::array<CellPosition, 43> make_cell_positions() {
    std::array<CellPosition, 43> table{};
    for (int i = 1; i <= 42; ++i) {
        const int r = (i - 1) / 7;
        const int c = (i - 1) % 7;
        table[static_cast<std::size_t>(i)] =
            CellPosition{static_cast<int16_t>(7 + 3 * r), static_cast<int16_t>(3 + 11 * c),
                         static_cast<int16_t>(8 + 3 * r), static_cast<int16_t>(9 + 11 * c)};
    }
    return table;
}

// The two characters of a day number: "dd" for 10 and more, " d" for 1..9,
// two blanks below 1 (the blank cells).
struct DayText {
    char first = ' ';
    char second = ' ';
};

constexpr DayText day_text(int16_t value) {
    if (value < 1) return {};
    if (value < 10) return {' ', static_cast<char>('0' + value)};
    return {static_cast<char>('0' + (value / 10) % 10), static_cast<char>('0' + value % 10)};
}

void put_char(Program& p, char ch, uint16_t attr, int16_t row, int16_t col) {
    const auto code = static_cast<uint16_t>(static_cast<unsigned char>(ch));
    p.platform.bios.put_cell(0, static_cast<uint16_t>(code | (attr & 0xFF) << 8), row, col);
}

// A Hebrew day counter: month index in the year hebrew_year + year_offset
// (offset 1 once it has passed the last month of the displayed year) and its
// length, taken from slot 1 or, for the following year, from slot 2.
struct HebrewCounter {
    int16_t day = 0;
    int16_t month = 0;
    int16_t year_offset = 0;
    int16_t length = 0;
};

int16_t hebrew_length(const YearContext& ctx, int16_t year_offset, int16_t month) {
    const auto& slot = ctx.slot[year_offset == 0 ? 1 : 2];
    return slot.month_lengths[static_cast<std::size_t>(month)];
}

void advance(const YearContext& ctx, HebrewCounter& h) {
    if (++h.day <= h.length) return;
    h.day = 1;
    ++h.month;
    const auto& slot = ctx.slot[h.year_offset == 0 ? 1 : 2];
    if (h.month >= slot.month_count) {
        h.month = 0;
        ++h.year_offset;
    }
    h.length = hebrew_length(ctx, h.year_offset, h.month);
}

void advance(CivilDate& d) {
    if (++d.day <= civil_month_length(d.month, d.year)) return;
    d.day = 1;
    if (++d.month > 12) {
        d.month = 1;
        ++d.year;
    }
}

}  // namespace

constexpr std::array<CellPosition, 43> CELL_POSITIONS = make_cell_positions();

void draw_cell(Program& p, int16_t screen_cell, int16_t primary, int16_t secondary,
               AttributePair attrs) {
    if (screen_cell < 1 || screen_cell > 42) return;
    const CellPosition& pos = CELL_POSITIONS[static_cast<std::size_t>(screen_cell)];
    const DayText a = day_text(primary);
    const DayText b = day_text(secondary);
    put_char(p, a.first, attrs.primary, pos.primary_row, pos.primary_col);
    put_char(p, a.second, attrs.primary, pos.primary_row,
             static_cast<int16_t>(pos.primary_col + 1));
    put_char(p, b.first, attrs.secondary, pos.secondary_row, pos.secondary_col);
    put_char(p, b.second, attrs.secondary, pos.secondary_row,
             static_cast<int16_t>(pos.secondary_col + 1));
}

void draw_cell_mirrored(Program& p, int16_t cell, int16_t primary, int16_t secondary,
                        AttributePair attrs) {
    const int r = (cell - 1) / 7;
    const int c = (cell - 1) % 7;
    draw_cell(p, static_cast<int16_t>(7 * r + (7 - c)), primary, secondary, attrs);
}

void clear_holiday_labels(Program& p) {
    for (int16_t& mark : p.holiday_marks) {
        if (mark == 0) break;
        if (mark >= 1 && mark <= 42) {
            const CellPosition& pos = CELL_POSITIONS[static_cast<std::size_t>(mark)];
            for (int16_t k = 0; k < 7; ++k) {
                put_char(p, ' ', p.attrs.secondary_text, pos.secondary_row,
                         static_cast<int16_t>(pos.primary_col + k));
            }
        }
        mark = 0;
    }
}

void draw_month_grid(Program& p, int16_t start_cell, int16_t month_a, int16_t day_b,
                     int16_t month_c) {
    const YearContext& ctx = p.context;
    const bool civil_view = p.state.view_mode == ViewMode::civil;
    const bool mirrored = p.state.language == Language::hebrew;
    const AttributePair plain{p.attrs.primary_text, p.attrs.secondary_text};
    const AttributePair today{p.attrs.today_primary, p.attrs.today_secondary};
    const CivilDate today_date{p.state.today_year, p.state.today_month, p.state.today_day};
    const auto draw = [&](int16_t cell, int16_t primary, int16_t secondary, AttributePair attrs) {
        if (mirrored) {
            draw_cell_mirrored(p, cell, primary, secondary, attrs);
        } else {
            draw_cell(p, cell, primary, secondary, attrs);
        }
    };

    clear_holiday_labels(p);
    for (int16_t j = 1; j < start_cell; ++j) draw(j, 0, 0, plain);

    // The civil counter and the Hebrew counter; which one is the primary
    // number depends on the view.
    CivilDate civil{};
    HebrewCounter hebrew{};
    if (civil_view) {
        civil = CivilDate{ctx.civil_year, month_a, 1};
        hebrew.day = day_b;
        hebrew.month = month_c;
    } else {
        civil = CivilDate{ctx.civil_year, month_c, day_b};
        hebrew.day = 1;
        hebrew.month = month_a;
    }
    hebrew.length = hebrew_length(ctx, 0, hebrew.month);

    for (int16_t j = start_cell < 1 ? int16_t{1} : start_cell; j <= 42; ++j) {
        if (j == 7) {
            p.first_sabbath_day = hebrew.day;
            p.first_sabbath_month = hebrew.month;
            p.first_sabbath_year = static_cast<int16_t>(ctx.hebrew_year + hebrew.year_offset);
        }
        const AttributePair attrs = civil == today_date ? today : plain;
        if (civil_view) {
            draw(j, civil.day, hebrew.day, attrs);
        } else {
            draw(j, hebrew.day, civil.day, attrs);
        }
        mark_holidays(p, j, hebrew.month, hebrew.day);
        advance(civil);
        advance(ctx, hebrew);
    }
}

}  // namespace orv
