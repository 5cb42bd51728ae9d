// The personal dates window (F8, only when a dates file was read): the dates
// of the dates file on the days of the grid on screen, one line each with
// its civil date, Hebrew date, kind, years and text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/modes.h"
#include "personal/personal_days.h"
#include "platform/bios.h"
#include "platform/window_layer.h"

namespace orv {

// The window's place and size: below the header rows, over the grid.
inline constexpr int16_t PERSONAL_WINDOW_ROW = 3;
inline constexpr int16_t PERSONAL_WINDOW_COL = 1;
inline constexpr int16_t PERSONAL_WINDOW_WIDTH = 76;
inline constexpr int16_t PERSONAL_WINDOW_HEIGHT = 17;
// Lines of dates a page holds; the last interior row says which page.
inline constexpr int16_t PERSONAL_PAGE_LINES = 16;

// An entry's text (UTF-8) as the screen of `language` can hold it, in the
// order its bytes are written from the left:
// - English (code page 437): Hebrew letters spelt in Latin letters one by one
//   (no vowels), the points and accents of Hebrew dropped, maqaf '-',
//   geresh and gershayim as ASCII quotes, characters of code page 437 as
//   they are, anything else '?'; the order is the text's own.
// - Hebrew (code page 862): Hebrew letters as the code page's, the rest as
//   above; the text in display order for a right-to-left line: reversed,
//   with each run of left-to-right characters (Latin letters, digits and
//   what stands between two of them) kept in its own order, and brackets
//   outside such runs turned round; a text without a Hebrew letter keeps
//   its own order.
std::string entry_screen_text(std::string_view utf8, Language language);

// One line of the window for `d`, 76 characters (bytes of the screen's code
// page); the texts are laid out in the same columns in both orientations,
// right-aligned in their fields in Hebrew.
std::string personal_line(const personal::PersonalDay& d, Language language);

// Shows the window for `dates` (in their order) until a key other than Down
// (the next page) or Up (the page before) is pressed; that key is dropped.
void show_personal_window(WindowLayer& wl, Bios& bios, Language language, uint8_t text_attr,
                          uint8_t border_attr, const std::vector<personal::PersonalDay>& dates);

}  // namespace orv
