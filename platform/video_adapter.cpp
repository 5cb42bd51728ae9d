#include "platform/video_adapter.h"

#include <algorithm>

namespace orv {

void VideoAdapter::set_video_mode(uint8_t mode, Screen& screen) {
    video_mode_ = mode;
    screen.cells.fill(Cell{});
    screen.cursor_row = 0;
    screen.cursor_col = 0;
}

// Copies glyphs first .. first + count - 1 of `table` into the adapter's
// character generator. A request outside the 256 glyphs is cut at the last
// glyph; one with another glyph height loads nothing, since the rows of such a
// table would not line up with the 14-line cells.
void VideoAdapter::load_user_font(const FontTable& table, uint16_t count, uint16_t first,
                                  uint8_t /*block*/, uint8_t bytes_per_glyph) {
    if (bytes_per_glyph != FONT_HEIGHT || first >= FONT_GLYPHS || count == 0) return;
    const std::size_t last = std::min<std::size_t>(FONT_GLYPHS, std::size_t{first} + count);
    const auto from = table.begin() + static_cast<std::ptrdiff_t>(first * FONT_HEIGHT);
    const auto to = table.begin() + static_cast<std::ptrdiff_t>(last * FONT_HEIGHT);
    std::copy(from, to, font_.begin() + static_cast<std::ptrdiff_t>(first * FONT_HEIGHT));
    user_font_loaded_ = true;
}

}  // namespace orv
