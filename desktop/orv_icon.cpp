// orv-icon: draws the desktop icon of the calendar with the program's own
// 8 x 14 font: one day cell of the month grid in the main window's colours, a
// double-line frame in grey on blue round the civil day number 1 in white and
// the Hebrew day alef in yellow.
//
//   orv-icon SIZE FILE.png   the icon as a SIZE x SIZE PNG (SIZE a multiple of
//                            32: each pixel of the drawing a square of pixels)
//   orv-icon svg FILE.svg    the same drawing as a scalable SVG
//
// Exit status 0 when the file was written, 2 otherwise.
#include <png.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rom_font.h"
#include "platform/vga_palette.h"
#include "shell/hebrew_font.h"

namespace {

constexpr int ICON_SIZE = 32;  // the drawing's own pixels a side
constexpr int STATUS_ERROR = 2;

// Palette indices, as the main window's attributes use them.
constexpr uint8_t BLUE = 1;
constexpr uint8_t GREY = 7;
constexpr uint8_t YELLOW = 14;
constexpr uint8_t WHITE = 15;

// Code points of the two glyphs: '1' in code page 437 and alef in 862.
constexpr uint8_t DIGIT_ONE = 0x31;
constexpr uint8_t ALEF = 0x80;

// Where the glyph cells stand: the digits' and letters' lit rows 2..10
// centred between the frame's inner lines.
constexpr int GLYPH_TOP = 9;
constexpr int DIGIT_LEFT = 7;
constexpr int ALEF_LEFT = 17;

using Drawing = std::array<std::array<uint8_t, ICON_SIZE>, ICON_SIZE>;

// Lights the pixels of glyph `code` of `font` with `colour`, the cell's
// top-left corner at (left, top).
void draw_glyph(Drawing& d, const orv::FontTable& font, uint8_t code, int left, int top,
                uint8_t colour) {
    for (std::size_t line = 0; line < orv::FONT_HEIGHT; ++line) {
        const unsigned bits = font[code * orv::FONT_HEIGHT + line];
        for (int x = 0; x < 8; ++x) {
            if ((bits & (0x80U >> x)) != 0) {
                d[static_cast<std::size_t>(top) + line][static_cast<std::size_t>(left + x)] =
                    colour;
            }
        }
    }
}

// The outline of the square inset `inset` pixels from the drawing's edge.
void draw_square(Drawing& d, int inset, uint8_t colour) {
    const auto first = static_cast<std::size_t>(inset);
    const auto last = static_cast<std::size_t>(ICON_SIZE - 1 - inset);
    for (std::size_t i = first; i <= last; ++i) {
        d[first][i] = d[last][i] = d[i][first] = d[i][last] = colour;
    }
}

Drawing draw_icon() {
    Drawing d{};
    for (auto& row : d) row.fill(BLUE);
    // The window layer's double-line border: two lines with one pixel of
    // background between them, as the font draws it.
    draw_square(d, 2, GREY);
    draw_square(d, 4, GREY);
    draw_glyph(d, orv::ROM_FONT, DIGIT_ONE, DIGIT_LEFT, GLYPH_TOP, WHITE);
    draw_glyph(d, orv::HEBREW_FONT, ALEF, ALEF_LEFT, GLYPH_TOP, YELLOW);
    return d;
}

bool write_png(const Drawing& d, int size, const std::string& path) {
    const int scale = size / ICON_SIZE;
    std::vector<png_byte> rgb(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const orv::Rgb c = orv::VGA_PALETTE[d[static_cast<std::size_t>(y / scale)]
                                                 [static_cast<std::size_t>(x / scale)]];
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                    static_cast<std::size_t>(x)) *
                                   3;
            rgb[at] = c.r;
            rgb[at + 1] = c.g;
            rgb[at + 2] = c.b;
        }
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(size);
    png.height = static_cast<png_uint_32>(size);
    png.format = PNG_FORMAT_RGB;
    const bool ok = png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return ok;
}

// Each horizontal run of one colour becomes one rectangle.
bool write_svg(const Drawing& d, const std::string& path) {
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\" width=\"32\" "
        "height=\"32\" shape-rendering=\"crispEdges\">\n";
    for (std::size_t y = 0; y < d.size(); ++y) {
        std::size_t x = 0;
        while (x < d[y].size()) {
            std::size_t end = x;
            while (end < d[y].size() && d[y][end] == d[y][x]) ++end;
            const orv::Rgb c = orv::VGA_PALETTE[d[y][x]];
            std::array<char, 96> rect{};
            std::snprintf(rect.data(), rect.size(),
                          "<rect x=\"%zu\" y=\"%zu\" width=\"%zu\" height=\"1\" "
                          "fill=\"#%02X%02X%02X\"/>\n",
                          x, y, end - x, c.r, c.g, c.b);
            svg += rect.data();
            x = end;
        }
    }
    svg += "</svg>\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << svg;
    return static_cast<bool>(out.flush());
}

int fail(const std::string& message) {
    std::fprintf(stderr, "orv-icon: %s\n", message.c_str());
    return STATUS_ERROR;
}

}  // namespace

int main(int argc, char** argv) {
    const std::span<char*> args(argv, static_cast<std::size_t>(argc));
    if (args.size() != 3) return fail("usage: orv-icon SIZE|svg FILE");
    const std::string_view kind = args[1];
    const std::string path = args[2];
    const Drawing d = draw_icon();
    if (kind == "svg") {
        return write_svg(d, path) ? 0 : fail("cannot write " + path);
    }
    int size = 0;
    for (const char c : kind) {
        if (c < '0' || c > '9' || size > 4096) return fail("SIZE is a number of pixels");
        size = size * 10 + (c - '0');
    }
    if (size == 0 || size % ICON_SIZE != 0) return fail("SIZE is a multiple of 32");
    return write_png(d, size, path) ? 0 : fail("cannot write " + path);
}
