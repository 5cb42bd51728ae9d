// Text windows on the emulated screen: each a double-line border around an
// interior of blanks, saving the cells it covers and restoring them when it
// closes; the newest window is on top and windows close in reverse order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/screen.h"

namespace orv {

// Adding this to wn_create's page opens the window with an exploding frame.
inline constexpr int16_t WN_EXPLODE = 800;

struct Window {
    int16_t row = 0;  // top-left border corner, screen coordinates
    int16_t col = 0;
    int16_t width = 0;  // interior
    int16_t height = 0;
    uint8_t text_attr = 0x07;  // the program sets and clears bit 0x08 directly
    uint8_t border_attr = 0x07;
    int16_t cur_row = 0;  // the window's cursor, interior coordinates
    int16_t cur_col = 0;
    bool sync = false;  // hardware cursor follows the window's cursor
    // What the box covered and the hardware cursor at opening.
    std::vector<Cell> saved;
    CursorPosition saved_cursor;
};

class WindowLayer {
public:
    explicit WindowLayer(Bios& bios) : bios_(bios) {}

    // 1: cells go straight into video memory; 0: through the BIOS services.
    // Both give identical screens.
    int16_t direct_video = 1;
    // Retrace waits: 8 until the introduction ends, then 1. Kept for fidelity;
    // nothing here needs to wait for a retrace.
    int16_t retrace_mode = 8;

    // Takes the display and saves the screen and cursor: 1, or 0 when the
    // display cannot be had (the reason is in why()).
    int16_t wn_begin();
    // Closes what is open and gives the display back as wn_begin found it.
    void wn_end();
    // Opens a (width + 2) x (height + 2) box with its corner at (row, col);
    // page 0, plus WN_EXPLODE for the exploding opening. Returns the window,
    // owned by the layer until wn_close.
    Window* wn_create(int16_t page, int16_t row, int16_t col, int16_t width, int16_t height,
                      uint8_t text_attr, uint8_t border_attr);
    // Text centred on the top border in the border attribute: first column =
    // box's left column + (width + 2) / 2 - length / 2; nothing when the text
    // is longer than width + 2.
    void wn_title(Window* w, const char* text);
    // Text on one interior line in the text attribute, cut at the interior's
    // right edge; nothing when the row is outside the interior. The window's
    // cursor is left after the text.
    void wn_puts(Window* w, int16_t row, int16_t col, const char* text);
    void wn_putsa(Window* w, int16_t row, int16_t col, const char* text, uint8_t attr);
    void wn_locate(Window* w, int16_t row, int16_t col);
    // printf-formatted text at the window's cursor, cut at the right edge.
    void wn_printf(Window* w, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void wn_sync(Window* w, int16_t flag);
    // Restores the covered cells and the cursor at opening; w is then gone.
    // Precondition: w is the newest open window.
    void wn_close(Window* w);

    // Windows open now, the oldest first.
    std::size_t open_count() const { return windows_.size(); }
    const Window* top() const { return windows_.empty() ? nullptr : windows_.back().get(); }
    bool begun() const { return begun_; }
    const std::string& why() const { return why_; }

private:
    Bios& bios_;
    std::vector<std::unique_ptr<Window>> windows_;
    bool begun_ = false;
    Screen saved_screen_{};
    std::string why_;
};

}  // namespace orv
