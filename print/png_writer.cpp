#include "print/png_writer.h"

#include <png.h>

#include <array>
#include <cstring>

#include "platform/vga_palette.h"

namespace orv {

ScreenImage render_screen(const Screen& screen, const FontTable& font) {
    ScreenImage image;
    image.pixels.resize(static_cast<std::size_t>(IMAGE_WIDTH) * IMAGE_HEIGHT);
    for (int16_t row = 0; row < SCREEN_ROWS; ++row) {
        for (int16_t col = 0; col < SCREEN_COLS; ++col) {
            const Cell& cell = screen.at(row, col);
            const uint8_t fg = attr_foreground(cell.attr);
            const uint8_t bg = attr_background(cell.attr);
            const bool cursor_here = screen.cursor_row == row && screen.cursor_col == col;
            for (int line = 0; line < static_cast<int>(FONT_HEIGHT); ++line) {
                unsigned bits = font[cell.ch * FONT_HEIGHT + static_cast<std::size_t>(line)];
                if (cursor_here && line >= CURSOR_FIRST_LINE && line <= CURSOR_LAST_LINE) {
                    bits = 0xFF;
                }
                const std::size_t y =
                    static_cast<std::size_t>(row) * FONT_HEIGHT + static_cast<std::size_t>(line);
                uint8_t* out =
                    &image.pixels[y * IMAGE_WIDTH + static_cast<std::size_t>(col) * CELL_WIDTH];
                // The leftmost pixel is the glyph byte's most significant bit.
                for (int x = 0; x < CELL_WIDTH; ++x) out[x] = (bits & (0x80U >> x)) != 0 ? fg : bg;
            }
        }
    }
    return image;
}

Result<std::string> encode_png(const ScreenImage& image) {
    std::array<png_byte, 16 * 3> colormap{};
    for (std::size_t i = 0; i < VGA_PALETTE.size(); ++i) {
        colormap[i * 3] = VGA_PALETTE[i].r;
        colormap[i * 3 + 1] = VGA_PALETTE[i].g;
        colormap[i * 3 + 2] = VGA_PALETTE[i].b;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = IMAGE_WIDTH;
    png.height = IMAGE_HEIGHT;
    png.format = PNG_FORMAT_RGB_COLORMAP;
    png.colormap_entries = static_cast<png_uint_32>(VGA_PALETTE.size());

    // One pass into a buffer of the largest size this image can take: the
    // encoder's bound for the format, so that the call never has to be
    // repeated to learn the size.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    if (png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), IMAGE_WIDTH,
                                  colormap.data()) == 0) {
        png_image_free(&png);
        return Error{"the PNG encoder failed"};
    }
    bytes.resize(size);
    png_image_free(&png);
    return bytes;
}

}  // namespace orv
