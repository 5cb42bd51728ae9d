// The captured screen as an EGA shows it: 640 x 350 pixels, 80 x 25 cells of
// 8 x 14, drawn with the adapter's font and the 16-colour palette, and the
// image as PNG bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/video_adapter.h"
#include "print/writer/result.h"

namespace orv {

inline constexpr int CELL_WIDTH = 8;
inline constexpr int IMAGE_WIDTH = SCREEN_COLS * CELL_WIDTH;                      // 640
inline constexpr int IMAGE_HEIGHT = SCREEN_ROWS * static_cast<int>(FONT_HEIGHT);  // 350
// The scan lines of a cell that the text cursor lights: an underline just
// below the capitals' baseline, as mode 3 sets it up with the 14-line font.
inline constexpr int CURSOR_FIRST_LINE = 11;
inline constexpr int CURSOR_LAST_LINE = 12;

// One palette index 0..15 a pixel, IMAGE_WIDTH x IMAGE_HEIGHT, rows from the
// top.
struct ScreenImage {
    std::vector<uint8_t> pixels;
    uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * IMAGE_WIDTH + static_cast<std::size_t>(x)];
    }
};

// Every cell drawn from `font`: lit pixels in the foreground colour, dark ones
// in the background colour (blinking cells in their visible phase); the
// cursor, when it is not parked, lights CURSOR_FIRST_LINE..CURSOR_LAST_LINE
// of its cell in that cell's foreground colour.
ScreenImage render_screen(const Screen& screen, const FontTable& font);

// The image as a PNG file with a 16-entry VGA palette; an error if the
// encoder fails.
Result<std::string> encode_png(const ScreenImage& image);

}  // namespace orv
