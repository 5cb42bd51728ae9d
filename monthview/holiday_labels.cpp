#include "monthview/holiday_labels.h"

#include "holidays/holiday_table.h"
#include "monthview/screen_text.h"

namespace orv {

void mark_holidays(Bios& bios, HolidayMarks& marks, uint16_t attr, Language language, int16_t cell,
                   int16_t record) {
    if (record < 0 || static_cast<std::size_t>(record) >= HOLIDAY_COUNT) return;
    const HolidayRecord& r = HOLIDAY_TABLE[static_cast<std::size_t>(record)];
    const int16_t screen_cell = screen_cell_of(cell, language);
    for (int16_t& mark : marks) {
        if (mark != 0) continue;
        mark = screen_cell;
        write_holiday_label(
            bios, screen_cell,
            language == Language::hebrew ? r.hebrew_abbrev.data() : r.english_abbrev.data(), attr);
        return;
    }
}

void write_holiday_label(Bios& bios, int16_t screen_cell, const char* text, uint16_t attr) {
    if (screen_cell < 1 || screen_cell > GRID_CELLS || text == nullptr) return;
    const CellPosition& pos = CELL_POSITIONS[static_cast<std::size_t>(screen_cell)];
    for (int16_t k = 0; text[k] != '\0'; ++k) {
        put_char(bios, text[k], attr, pos.secondary_row, static_cast<int16_t>(pos.primary_col + k));
    }
}

}  // namespace orv
