// The readings window (F6): six Sabbaths from the first Saturday of the month
// shown.
#pragma once

#include <array>
#include <cstdint>

#include "calendar/hebrew_month.h"
#include "calendar/modes.h"
#include "platform/bios.h"
#include "platform/window_layer.h"
#include "readings/reading_schedule.h"

namespace orv {

// How the readings window was closed: the key word that closed it, and
// readings_repeat 1 when that key was Left or Right (the command loop then
// steps and opens the window again), else 0.
struct ReadingsClosing {
    uint16_t key = 0;
    int16_t readings_repeat = 0;
};

// The names of the readings as the window shows them. PARSHA_NAMES(_HE) are
// indexed by reading 0..59 (53..59 joined), FESTIVAL_SABBATH_NAMES(_HE) by
// FestivalSabbath; the Hebrew ones are CP862 in display order, without
// leading blanks.
extern const std::array<const char*, READING_COUNT> PARSHA_NAMES;
extern const std::array<const char*, READING_COUNT> PARSHA_NAMES_HE;
// 0 Pesach, 1 Shavuot, 2 Rosh Hashana, 3 Yom Kipur, 4 Succot, 5 Shemini Atz.
extern const std::array<const char*, FESTIVAL_SABBATH_COUNT> FESTIVAL_SABBATH_NAMES;
extern const std::array<const char*, FESTIVAL_SABBATH_COUNT> FESTIVAL_SABBATH_NAMES_HE;

// Text of reading 0..59 in `language`.
const char* parsha_name(Language language, int16_t reading);
// Text of festival Sabbath 0..5 in `language`.
const char* festival_sabbath_name(Language language, int16_t festival);
// Text of what a Sabbath reads in `language`; null for none.
const char* reading_text(Language language, Reading reading);

// Shows the readings of six Sabbaths from `first_sabbath` (the Hebrew date of
// the grid's first Saturday) in a window until a key (read through `bios`):
// current is the schedule of hebrew_year, previous that of hebrew_year - 1.
// Returns that key and whether it repeats; a window that could not open
// returns KeyWord::NONE and no repeat. The window opens with text_attr inside
// and border_attr on its border, on the side of the screen that `language`
// leaves free.
ReadingsClosing show_parshiot_window(WindowLayer& wl, Bios& bios, Language language,
                                     uint8_t text_attr, uint8_t border_attr,
                                     const HebrewDate& first_sabbath, int16_t hebrew_year,
                                     const ParshaSchedule& current, const ParshaSchedule& previous);
// Writes entry `entry` of `schedule` at interior (row, col) of `w` within a
// field of `width`, on one or two lines, aligned for `language`.
void put_parsha_name(WindowLayer& wl, Language language, Window* w, int16_t entry, int16_t width,
                     int16_t row, int16_t col, const ParshaSchedule& schedule);

}  // namespace orv
