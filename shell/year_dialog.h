// The year-entry dialog behind F2 and F3, with its digit editor.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/window_layer.h"
#include "shell/display_attributes.h"

namespace orv {

// Which calendar's year the dialog asks for.
enum class YearKind : int16_t { civil = 0, hebrew = 1 };

// Years the dialog accepts, inclusive.
inline constexpr int16_t CIVIL_YEAR_FIRST = 1827;
inline constexpr int16_t CIVIL_YEAR_LAST = 2205;
inline constexpr int16_t HEBREW_YEAR_FIRST = 5587;
inline constexpr int16_t HEBREW_YEAR_LAST = 5965;

// Asks for a four-digit year of `kind`. Returns 1 and writes the year into
// `field` when one in the kind's range (1827..2205 civil, 5587..5965 Hebrew)
// was entered; returns 0 with `field` untouched when the dialog was left with
// Esc or the year was out of range (which beeps). The cursor is parked after.
// Keys come through `bios`, beeps go to `backend`; the window opens in the
// dialog attributes of `attrs` with the prompt in prompt_text.
int16_t enter_year(WindowLayer& wl, Bios& bios, Backend& backend, const DisplayAttributes& attrs,
                   int16_t& field, YearKind kind);

// Reads decimal digits at the hardware cursor, echoing them, until `max`
// digits are typed or Enter is pressed after at least `min`. Backspace drops
// the last digit; Enter before `min` digits and any key that is not a digit,
// Enter, Backspace or Esc beep. Keys are taken by their low seven bits.
// Returns the number typed, or nothing when Esc was pressed.
// Precondition: 1 <= min <= max <= 9.
std::optional<int32_t> read_digits(Bios& bios, Backend& backend, int16_t min, int16_t max);

}  // namespace orv
