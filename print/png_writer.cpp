#include "print/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <bit>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/vga_palette.h"

namespace orv {

namespace {

// For each byte of glyph bits, a mask of the four bytes of its eight pixels
// (two a byte, the left one in the high half; byte k holds pixels 2k and
// 2k + 1): all ones in the half of each lit pixel.
constexpr std::array<uint32_t, 256> LIT_HALVES = [] {
    std::array<uint32_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        uint32_t mask = 0;
        for (unsigned x = 0; x < 8; ++x) {
            if ((bits & (0x80U >> x)) == 0) continue;
            const unsigned shift = 8 * (x / 2) + (x % 2 == 0 ? 4 : 0);
            mask |= 0xFU << shift;
        }
        masks[bits] = mask;
    }
    return masks;
}();

}  // namespace

ScreenImage render_screen(const Screen& screen, const FontTable& font) {
    ScreenImage image;
    image.pixels.resize(IMAGE_ROW_BYTES * IMAGE_HEIGHT);
    constexpr std::size_t CELL_BYTES = CELL_WIDTH / 2;
    static_assert(CELL_BYTES == sizeof(uint32_t), "a cell's scan line is one word");
    for (int16_t row = 0; row < SCREEN_ROWS; ++row) {
        uint8_t* const top =
            image.pixels.data() + static_cast<std::size_t>(row) * FONT_HEIGHT * IMAGE_ROW_BYTES;
        for (int16_t col = 0; col < SCREEN_COLS; ++col) {
            const Cell& cell = screen.at(row, col);
            // Every half of the four bytes in the foreground colour, and in
            // the background colour.
            const uint32_t fg = (attr_foreground(cell.attr) & 0x0FU) * 0x11111111U;
            const uint32_t bg = (attr_background(cell.attr) & 0x0FU) * 0x11111111U;
            const uint8_t* glyph = &font[cell.ch * FONT_HEIGHT];
            uint8_t* out = top + static_cast<std::size_t>(col) * CELL_BYTES;
            const bool cursor_here = screen.cursor_row == row && screen.cursor_col == col;
            for (std::size_t line = 0; line < FONT_HEIGHT; ++line, out += IMAGE_ROW_BYTES) {
                const bool cursor_line =
                    cursor_here && line >= CURSOR_FIRST_LINE && line <= CURSOR_LAST_LINE;
                const uint32_t lit = LIT_HALVES[cursor_line ? 0xFFU : glyph[line]];
                const uint32_t value = (fg & lit) | (bg & ~lit);
                if constexpr (std::endian::native == std::endian::little) {
                    std::memcpy(out, &value, sizeof value);
                } else {
                    for (std::size_t k = 0; k < CELL_BYTES; ++k)
                        out[k] = static_cast<uint8_t>(value >> (8 * k));
                }
            }
        }
    }
    return image;
}

namespace {

// The file is made in memory: libpng hands it over a piece at a time.
void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void no_flush(png_structp /*png*/) {}

int filter_bits(PngFilter filter) {
    switch (filter) {
        case PngFilter::none:
            return PNG_FILTER_NONE;
        case PngFilter::sub:
            return PNG_FILTER_SUB;
        case PngFilter::up:
            return PNG_FILTER_UP;
        case PngFilter::average:
            return PNG_FILTER_AVG;
        case PngFilter::paeth:
            return PNG_FILTER_PAETH;
        case PngFilter::adaptive:
            break;
    }
    return PNG_ALL_FILTERS;
}

// libpng reports an error by a long jump back into `write_png`, over its own
// C frames only; everything with a destructor is made before the jump's
// target is set and is not changed by the encoder but through `out`.
bool write_png(const std::vector<png_bytep>& rows, const std::array<png_color, 16>& palette,
               PngEncoding encoding, std::string& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, append_bytes, no_flush);
    png_set_compression_level(png, encoding.level);
    png_set_compression_mem_level(png, encoding.memory_level);
    png_set_compression_strategy(png,
                                 encoding.matches == PngMatches::runs ? Z_RLE : Z_DEFAULT_STRATEGY);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filter_bits(encoding.filter));
    png_set_IHDR(png, info, IMAGE_WIDTH, IMAGE_HEIGHT, 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_set_rows(png, info, const_cast<png_bytepp>(rows.data()));
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

Result<std::string> encode_png(const ScreenImage& image, PngEncoding encoding) {
    static_assert(VGA_PALETTE.size() == 16, "4-bit pixels hold a palette of 16");
    std::array<png_color, 16> palette{};
    for (std::size_t i = 0; i < VGA_PALETTE.size(); ++i)
        palette[i] = png_color{VGA_PALETTE[i].r, VGA_PALETTE[i].g, VGA_PALETTE[i].b};
    std::vector<png_bytep> rows(IMAGE_HEIGHT);
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = const_cast<png_bytep>(image.pixels.data() + y * IMAGE_ROW_BYTES);
    std::string bytes;
    bytes.reserve(16384);
    if (!write_png(rows, palette, encoding, bytes)) return Error{"the PNG encoder failed"};
    return bytes;
}

}  // namespace orv
