#include "holidays/holiday_labels.h"

#include "holidays/holiday_table.h"
#include "monthview/month_grid.h"
#include "shell/program.h"

namespace orv {

namespace {

constexpr int16_t KISLEV = 2;
constexpr int16_t TEVET = 3;
constexpr int16_t SHVAT = 4;
constexpr int16_t AV = 10;

// Whether `record` falls on (hebrew_month, hebrew_day) of the displayed year:
// its own days, shifted one month on after Shvat in a 13-month year, or the
// days of Hanukkah that run into Tevet (two after a 30-day Kislev, three
// after a 29-day one).
bool record_matches(const HolidayRecord& record, int16_t hebrew_month, int16_t hebrew_day,
                    int16_t month_count, int16_t kislev_length) {
    const int16_t target =
        static_cast<int16_t>(record.month + (month_count == 13 && record.month > SHVAT ? 1 : 0));
    if (target == hebrew_month && hebrew_day >= record.first_day &&
        hebrew_day <= record.first_day + record.days - 1) {
        return true;
    }
    return record.month == KISLEV && hebrew_month == TEVET &&
           hebrew_day <= (kislev_length == 30 ? 2 : 3);
}

}  // namespace

void mark_holidays(Program& p, int16_t cell, int16_t hebrew_month, int16_t hebrew_day) {
    const HebrewYearData& year = p.context.slot[1];
    const int16_t kislev_length = year.month_lengths[KISLEV];
    for (const HolidayRecord& record : HOLIDAY_TABLE) {
        if (record.english_name[0] == '\0') return;
        if (!record_matches(record, hebrew_month, hebrew_day, year.month_count, kislev_length)) {
            continue;
        }
        // The fast of Av is kept on the 9th unless that is a Saturday; then
        // on Sunday the 10th. The weekday is the logical cell's.
        if (record.month == AV && record.first_day == 9 && cell % 7 == 0) return;
        if (record.month == AV && record.first_day == 10 && cell % 7 != 1) return;

        int16_t screen_cell = cell;
        if (p.state.language == Language::hebrew) {
            const int r = (cell - 1) / 7;
            const int c = (cell - 1) % 7;
            screen_cell = static_cast<int16_t>(7 * r + (7 - c));
        }
        // With the list full (a grid holds at most 12 labels, so never) nothing
        // is written, so that no label is left that the eraser cannot find.
        for (int16_t& mark : p.holiday_marks) {
            if (mark != 0) continue;
            mark = screen_cell;
            const bool hebrew = p.state.language == Language::hebrew;
            write_holiday_label(
                p, screen_cell,
                hebrew ? record.hebrew_abbrev.data() : record.english_abbrev.data());
            return;
        }
        return;
    }
}

void write_holiday_label(Program& p, int16_t screen_cell, const char* text) {
    if (screen_cell < 1 || screen_cell > 42 || text == nullptr) return;
    const CellPosition& pos = CELL_POSITIONS[static_cast<std::size_t>(screen_cell)];
    const auto attr = static_cast<uint16_t>((p.attrs.holiday_label & 0xFF) << 8);
    for (int16_t k = 0; text[k] != '\0'; ++k) {
        const auto ch = static_cast<uint16_t>(static_cast<unsigned char>(text[k]));
        p.platform.bios.put_cell(0, static_cast<uint16_t>(ch | attr), pos.secondary_row,
                                 static_cast<int16_t>(pos.primary_col + k));
    }
}

}  // namespace orv
