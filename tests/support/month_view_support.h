// Test support for the month view: a program on the headless backend, the
// context driven to a month by the real set-ups and steps, and the grid read
// back from the emulated screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "context/year_context.h"
#include "monthview/month_grid.h"
#include "platform/headless_backend.h"
#include "shell/program.h"

namespace orv::test {

// A program whose screen starts blank; today is 3 October 2024 unless set.
struct ViewFixture {
    HeadlessBackend backend{LocalDate{2024, 10, 3}, {}};
    Program program{backend};

    ViewFixture(Language language = Language::english) {
        program.state.language = language;
        set_today(2024, 10, 3);
    }
    void set_today(int16_t year, int16_t month, int16_t day) {
        program.state.today_year = year;
        program.state.today_month = month;
        program.state.today_day = day;
    }
    const Screen& screen() const { return program.platform.screen; }

    // Civil-month view of (year, month), as start-up reaches it: a civil
    // set-up, steps, and the month they reach drawn once.
    void show_civil_month(int16_t year, int16_t month) {
        program.state.view_mode = ViewMode::civil;
        program.context.entered_civil_year = year;
        setup_from_civil_year(program.context, program.env());
        for (int16_t m = 2; m <= month; ++m)
            step_civil_month_forward(program.context, program.env());
        program.draw_shown_month();
    }
    // Hebrew-month view of month index `index` (0 = Tishre) of `year`.
    void show_hebrew_month(int16_t year, int16_t index) {
        program.state.view_mode = ViewMode::hebrew;
        program.context.hebrew_year = year;
        setup_from_hebrew_year(program.context, program.env());
        for (int16_t m = 1; m <= index; ++m)
            step_hebrew_month_forward(program.context, program.env());
        program.draw_shown_month();
    }
};

// One grid cell as the screen shows it. Numbers read back as 0 when blank.
struct ShownCell {
    int16_t primary = 0;
    int16_t secondary = 0;
    std::string label;  // the label row from the primary column, 6 characters, blanks trimmed
    uint8_t primary_attr = 0;
    uint8_t secondary_attr = 0;
};

inline int16_t read_number(const Screen& s, int16_t row, int16_t col) {
    int16_t value = 0;
    for (int16_t k = 0; k < 2; ++k) {
        const uint8_t ch = s.at(row, static_cast<int16_t>(col + k)).ch;
        if (ch >= '0' && ch <= '9') value = static_cast<int16_t>(value * 10 + (ch - '0'));
    }
    return value;
}

inline ShownCell read_cell(const Screen& s, int16_t logical, Language language) {
    const CellPosition& pos =
        CELL_POSITIONS[static_cast<std::size_t>(screen_cell_of(logical, language))];
    ShownCell cell;
    cell.primary = read_number(s, pos.primary_row, pos.primary_col);
    cell.secondary = read_number(s, pos.secondary_row, pos.secondary_col);
    for (int16_t k = 0; k < 6; ++k) {
        cell.label.push_back(static_cast<char>(
            s.at(pos.secondary_row, static_cast<int16_t>(pos.primary_col + k)).ch));
    }
    cell.label.erase(cell.label.find_last_not_of(' ') + 1);
    cell.primary_attr = s.at(pos.primary_row, pos.primary_col).attr;
    cell.secondary_attr = s.at(pos.secondary_row, pos.secondary_col).attr;
    return cell;
}

// Characters of one screen row from column `first` to `last`.
inline std::string row_text(const Screen& s, int16_t row, int16_t first, int16_t last) {
    std::string out;
    for (int16_t col = first; col <= last; ++col)
        out.push_back(static_cast<char>(s.at(row, col).ch));
    return out;
}

}  // namespace orv::test
