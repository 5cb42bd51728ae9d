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
// top, two pixels a byte with the left one in the high half: the layout of a
// PNG row of 4-bit pixels, so that the rows go to the encoder as they are.
inline constexpr std::size_t IMAGE_ROW_BYTES = IMAGE_WIDTH / 2;
struct ScreenImage {
    std::vector<uint8_t> pixels;
    uint8_t at(int x, int y) const {
        const uint8_t pair =
            pixels[static_cast<std::size_t>(y) * IMAGE_ROW_BYTES + static_cast<std::size_t>(x) / 2];
        return x % 2 == 0 ? pair >> 4 : pair & 0x0F;
    }
};

// Every cell drawn from `font`: lit pixels in the foreground colour, dark ones
// in the background colour (blinking cells in their visible phase); the
// cursor, when it is not parked, lights CURSOR_FIRST_LINE..CURSOR_LAST_LINE
// of its cell in that cell's foreground colour.
ScreenImage render_screen(const Screen& screen, const FontTable& font);

// How the image's rows are compressed: the row filter (one for every row,
// or `adaptive`, the encoder's choice row by row) and the deflate level
// 0..9. The pixels are the same whichever is chosen; only the size of the
// file and the time taken differ.
enum class PngFilter { none, sub, up, average, paeth, adaptive };
// The deflate matcher: zlib's own search for repeated strings at the level,
// or matches only of runs of one byte, which is all the level can find in a
// row of few colours and far cheaper to look for.
enum class PngMatches { strings, runs };
// memory_level is zlib's 1..9: the size of its table of recent strings and
// of its buffer of symbols before a block is written (zlib's default 8).
struct PngEncoding {
    PngFilter filter;
    int level;
    PngMatches matches = PngMatches::strings;
    int memory_level = 8;
};
// What orv-print writes: chosen by counting the encoder's instructions for
// every filter, level, matcher and memory level on printed screens
// (bench/bench_png.cpp). The filters only add work, and their rows of
// differences compress no better than the palette indices; level 2 is the
// cheapest of zlib's levels, a third of level 6's work, for files a third
// larger (about 6 kB); the matcher of runs is slower and larger. Memory
// level 6 is the cheapest at level 2 (a smaller table to clear and search
// than the default 8's), for files no larger.
inline constexpr PngEncoding PNG_ENCODING{PngFilter::none, 2, PngMatches::strings, 6};

// The image as a PNG file of 4-bit pixels with a 16-entry VGA palette; an
// error if the encoder fails.
Result<std::string> encode_png(const ScreenImage& image, PngEncoding encoding = PNG_ENCODING);

}  // namespace orv
