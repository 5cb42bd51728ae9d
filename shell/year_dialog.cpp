/*
 * Asks for a year in a small window and stores it only when it lies in the range for its kind.
 * enter_year draws the prompt and read_digits then takes keys at the cursor, echoing each digit.
 * Escape and a year out of range both return 0 and leave the field as it was, but only the latter
 * beeps.
 */
#include "shell/year_dialog.h"

#include <array>

#include "shell/beep.h"

namespace orv {

namespace {

constexpr int KEY_CHAR_ENTER = 13;
constexpr int KEY_CHAR_ESC = 27;
constexpr int KEY_CHAR_BACKSPACE = 8;

}  // namespace

std::optional<int32_t> read_digits(Bios& bios, Backend& backend, int16_t min, int16_t max) {
    // Nine places limit max to 9: the last index used is max - 1, and nine digits, at most
    // 999999999, still fit in int32_t.
    std::array<char, 9> digits{};
    int16_t count = 0;
    for (;;) {
        // The scan code and the character's top bit are discarded: 0xB5 is
        // a 5 and 0x8D an Enter.
        const int ch = bios.read_key() & 0x7F;
        if (ch == KEY_CHAR_ESC) return std::nullopt;
        if (ch == KEY_CHAR_ENTER) {
            if (count >= min) break;
            error_beep(backend);
            continue;
        }
        if (ch == KEY_CHAR_BACKSPACE) {
            // With nothing typed the key is ignored without a beep; going on would make count
            // negative and move the cursor back over the prompt.
            if (count == 0) continue;
            --count;
            // Blank the echoed digit and leave the cursor on its cell.
            const CursorPosition at = bios.get_cursor(0);
            const auto col = static_cast<int16_t>(at.col - 1);
            bios.set_cursor(0, at.row, col);
            bios.put_tty(' ');
            bios.set_cursor(0, at.row, col);
            continue;
        }
        if (ch >= '0' && ch <= '9') {
            digits[static_cast<std::size_t>(count++)] = static_cast<char>(ch);
            bios.put_tty(static_cast<uint8_t>(ch));
            if (count >= max) break;
            continue;
        }
        error_beep(backend);
    }
    int32_t value = 0;
    for (int16_t i = 0; i < count; ++i)
        value = value * 10 + (digits[static_cast<std::size_t>(i)] - '0');
    return value;
}

int16_t enter_year(WindowLayer& wl, Bios& bios, Backend& backend, const DisplayAttributes& attrs,
                   int16_t& field, YearKind kind) {
    const bool civil = kind == YearKind::civil;
    Window* w = wl.wn_create(0, 15, 20, 40, 3, static_cast<uint8_t>(attrs.dialog_text),
                             static_cast<uint8_t>(attrs.dialog_border));
    wl.wn_title(w, "Press ESC to exit this menu");
    // The hardware cursor follows the window's, so the digits are read right
    // after the prompt.
    wl.wn_sync(w, 1);
    wl.wn_putsa(w, 1, 1, civil ? "Enter a civil year: " : "Enter a Hebrew year: ",
                static_cast<uint8_t>(attrs.prompt_text));

    // With both limits at 4 the fourth digit ends the entry by itself, so Enter is only ever met
    // too early and beeps.
    const std::optional<int32_t> value = read_digits(bios, backend, 4, 4);
    int16_t accepted = 0;
    if (value) {
        const int32_t first = civil ? CIVIL_YEAR_FIRST : HEBREW_YEAR_FIRST;
        const int32_t last = civil ? CIVIL_YEAR_LAST : HEBREW_YEAR_LAST;
        if (*value < first || *value > last) {
            error_beep(backend);
        } else {
            // The narrowing loses nothing, since four digits give at most 9999.
            field = static_cast<int16_t>(*value);
            accepted = 1;
        }
    }
    wl.wn_close(w);
    bios.park_cursor();
    return accepted;
}

}  // namespace orv
