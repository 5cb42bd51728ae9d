/*
 * Keeps the short festival labels and writes them into the month grid. mark_holidays turns a
 * logical cell into a screen cell, notes it in the marks and draws the text through
 * write_holiday_label. The marks belong to the caller and must outlast the grid, since
 * clear_holiday_labels reads them to find what to erase.
 */
#include "monthview/holiday_labels.h"

#include <array>

#include "calendar/hebrew_text.h"
#include "monthview/screen_text.h"

namespace orv {

namespace {

// A festival's label on its grid cells: 5 or 6 characters in English, 3 to
// 6 in Hebrew (display order).
struct HolidayLabel {
    const char* english;
    HebrewText hebrew;
};

// Indexed by Festival.
constexpr std::array<HolidayLabel, FESTIVAL_COUNT> HOLIDAY_LABELS = {{
    {"Rsh H", hebrew("ר״השנ")},
    {"YKipr", hebrew("כיפור")},
    {"Sukot", hebrew("סוכות")},
    {"Shmni", hebrew("שמ״עצ")},
    {"SimTo", hebrew("שמ״תו")},
    {"Hnuka", hebrew("חנוכה")},
    {"TuBSh", hebrew("טו״בש")},
    {"Purim", hebrew("פורים")},
    {"Pesah", hebrew("פסח")},
    {"LgBOm", hebrew("לג״בע")},
    {"Shvut", hebrew("שבוע״")},
    {"FastAv", hebrew("צום״אב")},
}};

}  // namespace

const char* holiday_label(Festival festival, Language language) {
    const HolidayLabel& label = HOLIDAY_LABELS[static_cast<std::size_t>(festival)];
    return language == Language::hebrew ? label.hebrew.c_str() : label.english;
}

void mark_holidays(Bios& bios, HolidayMarks& marks, uint16_t attr, Language language, int16_t cell,
                   int16_t record) {
    if (record < 0 || static_cast<std::size_t>(record) >= FESTIVAL_COUNT) return;
    // The screen cell is what gets recorded, so erasing works even if the language has changed
    // since.
    const int16_t screen_cell = screen_cell_of(cell, language);
    for (int16_t& mark : marks) {
        // Zero means a free slot; real cells start at 1.
        if (mark != 0) continue;
        mark = screen_cell;
        write_holiday_label(bios, screen_cell,
                            holiday_label(static_cast<Festival>(record), language), attr);
        return;
    }
}

void write_holiday_label(Bios& bios, int16_t screen_cell, const char* text, uint16_t attr) {
    if (screen_cell < 1 || screen_cell > GRID_CELLS || text == nullptr) return;
    const CellPosition& pos = CELL_POSITIONS[static_cast<std::size_t>(screen_cell)];
    // A label starts in the primary number's column but on the secondary number's row, where six
    // characters fit before that number begins.
    for (int16_t k = 0; text[k] != '\0'; ++k) {
        put_char(bios, text[k], attr, pos.secondary_row, static_cast<int16_t>(pos.primary_col + k));
    }
}

}  // namespace orv
