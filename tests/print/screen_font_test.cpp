// The web font made from the adapter's font, read back as a TrueType reader
// would: table sizes and checksums, the character map, the advances, and
// every glyph's outline filled back into pixels against the 8 x 14 bitmap of
// both fonts (the ROM's in code page 437, the Hebrew one in 862).
#include "print/screen_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/code_pages.h"
#include "platform/rom_font.h"
#include "shell/hebrew_font.h"

namespace orv {
namespace {

// Parses the bytes of a generated font and compares the result with the bitmap it was made from.
// The reader's constructor fills the table directory first, and the lookups of characters,
// outlines and metrics start from the offsets kept there. The parameterized test builds a font
// from the distinct characters of a code page and checks its tables. It then takes each character
// through the map to a glyph, and the glyph's outline back to 14 rows of bits. Byte reads are
// bounds-checked, so an offset past the end throws.
class FontReader {
public:
    explicit FontReader(std::string data) : data_(std::move(data)) {
        // The header holds the table count at byte 4, and the directory starts at byte 12 with 16
        // bytes a table: tag, checksum, offset, length.
        const unsigned count = u16(4);
        for (unsigned i = 0; i < count; ++i) {
            const std::size_t at = 12 + 16 * i;
            tables_[data_.substr(at, 4)] = {u32(at + 4), u32(at + 8), u32(at + 12)};
        }
    }
    // The fields keep the order of the file, because the constructor fills them by position.
    struct Record {
        uint32_t checksum, offset, length;
    };
    const std::map<std::string, Record>& tables() const { return tables_; }

    // The cast comes first because char may be signed, and a byte from 0x80 up would otherwise
    // widen to a huge value.
    unsigned u8(std::size_t at) const { return static_cast<uint8_t>(data_.at(at)); }
    unsigned u16(std::size_t at) const { return u8(at) << 8 | u8(at + 1); }
    int s16(std::size_t at) const { return static_cast<int16_t>(u16(at)); }
    uint32_t u32(std::size_t at) const { return u16(at) << 16 | u16(at + 2); }
    std::size_t table(const std::string& tag) const { return tables_.at(tag).offset; }

    // The sum of `length` bytes from `at` as big-endian words, zero padded.
    uint32_t sum(std::size_t at, std::size_t length) const {
        // The total wraps at 32 bits, as the format's checksum does. For the 54 bytes of "head"
        // the last word starts at 52 and takes two bytes and two zeros.
        uint32_t total = 0;
        for (std::size_t i = 0; i < length; i += 4) {
            uint32_t word = 0;
            for (std::size_t k = 0; k < 4; ++k)
                word = word << 8 | (i + k < length ? u8(at + i + k) : 0);
            total += word;
        }
        return total;
    }

    // The glyph of `c` through the format 4 map; 0 when it has none.
    unsigned glyph_of(char32_t c) const {
        const std::size_t cmap = table("cmap");
        // The offset in the first encoding record counts from the start of the cmap table, not of
        // the file.
        const std::size_t sub = cmap + u32(cmap + 8);
        const unsigned segments = u16(sub + 6) / 2;
        for (unsigned s = 0; s < segments; ++s) {
            // The arrays lie one after another with two bytes of padding after the end codes. With
            // 2 segments the ends are at 14, the starts at 20, the deltas at 24 and the range
            // offsets at 28.
            const unsigned end = u16(sub + 14 + 2 * s);
            const unsigned start = u16(sub + 16 + 2 * segments + 2 * s);
            if (c < start || c > end) continue;
            const unsigned delta = u16(sub + 16 + 4 * segments + 2 * s);
            EXPECT_EQ(u16(sub + 16 + 6 * segments + 2 * s), 0U) << "range offsets unused";
            // The sum is taken modulo 65536, so a delta can lead downwards: 0x41 plus 0xFFC4 is
            // 0x10005, which gives glyph 5.
            return (static_cast<unsigned>(c) + delta) & 0xFFFF;
        }
        return 0;
    }

    // The glyph's outline filled back into 14 rows of 8 pixels (bit 7 the
    // leftmost), each contour an axis-aligned rectangle on the pixel grid.
    std::vector<unsigned> pixels(unsigned glyph) const {
        std::vector<unsigned> rows(14, 0);
        const std::size_t loca = table("loca");
        const std::size_t start = table("glyf") + u32(loca + 4 * glyph);
        // Equal neighbouring offsets mean a glyph without an outline, such as a blank. Reading on
        // would take the next glyph's data for this one.
        if (u32(loca + 4 * glyph + 4) == u32(loca + 4 * glyph)) return rows;
        const int contours = s16(start);
        std::vector<unsigned> ends;
        for (int c = 0; c < contours; ++c)
            ends.push_back(u16(start + 10 + 2 * static_cast<std::size_t>(c)));
        // The end points are indices of last points, so two rectangles have ends 3 and 7 and 8
        // points in all.
        const unsigned points = ends.back() + 1;
        std::size_t at = start + 10 + 2 * ends.size();
        at += 2 + u16(at);  // instructions
        std::vector<unsigned> flags;
        while (flags.size() < points) {
            const unsigned f = u8(at++);
            flags.push_back(f);
            // Bit 3 says that a repeat count follows: a flag with count 3 stands for four points.
            if ((f & 0x08) != 0) flags.insert(flags.end(), u8(at++), f);
        }
        std::vector<int> xs(points), ys(points);
        // All x steps are stored before the y steps, so the flags are walked twice while the read
        // position runs on. Each axis starts again from 0.
        for (int axis = 0; axis < 2; ++axis) {
            const unsigned short_bit = axis == 0 ? 0x02 : 0x04, same_bit = axis == 0 ? 0x10 : 0x20;
            int value = 0;
            for (unsigned p = 0; p < points; ++p) {
                // A short step is one byte, with the other bit as its sign. Without the short bit,
                // that other bit means the coordinate is unchanged; if it is clear too, a signed
                // 16-bit step follows.
                if ((flags[p] & short_bit) != 0) {
                    const int d = static_cast<int>(u8(at++));
                    value += (flags[p] & same_bit) != 0 ? d : -d;
                } else if ((flags[p] & same_bit) == 0) {
                    value += s16(at);
                    at += 2;
                }
                (axis == 0 ? xs : ys)[p] = value;
            }
        }
        unsigned first = 0;
        for (const unsigned end : ends) {
            EXPECT_EQ(end - first, 3U) << "a contour of four corners";
            int x0 = xs[first], x1 = xs[first], y0 = ys[first], y1 = ys[first];
            for (unsigned p = first; p <= end; ++p) {
                x0 = std::min(x0, xs[p]);
                x1 = std::max(x1, xs[p]);
                y0 = std::min(y0, ys[p]);
                y1 = std::max(y1, ys[p]);
            }
            constexpr int UNIT = SCREEN_FONT_UNITS_PER_PIXEL;
            EXPECT_TRUE(x0 % UNIT == 0 && x1 % UNIT == 0 && y0 % UNIT == 0 && y1 % UNIT == 0);
            // Font y grows upwards and rows grow downwards from the top. A rectangle from 1 to 3
            // pixels above the baseline fills the rows 3 and 2 above the baseline row.
            for (int row = SCREEN_FONT_BASELINE_ROW - y1 / UNIT;
                 row < SCREEN_FONT_BASELINE_ROW - y0 / UNIT; ++row) {
                for (int x = x0 / UNIT; x < x1 / UNIT; ++x) {
                    const unsigned bit = 0x80U >> x;
                    EXPECT_EQ(rows.at(static_cast<std::size_t>(row)) & bit, 0U)
                        << "contours overlap";
                    rows.at(static_cast<std::size_t>(row)) |= bit;
                }
            }
            first = end + 1;
        }
        return rows;
    }

    const std::string& data() const { return data_; }

private:
    std::string data_;
    std::map<std::string, Record> tables_;
};

struct FontCase {
    const char* name;
    const FontTable* font;
    CodePage cp;
};

std::ostream& operator<<(std::ostream& os, const FontCase& c) {
    return os << c.name;
}

class ScreenFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(ScreenFont, ReadsBackAsTheBitmapOfEveryByte) {
    const FontCase& c = GetParam();
    std::vector<char32_t> chars;
    std::vector<uint8_t> bytes;
    for (unsigned b = 0; b < 256; ++b) {
        const char32_t ch = code_page_char(c.cp, static_cast<uint8_t>(b));
        // A character maps to one glyph, so the first byte that shows it stands for it. The two
        // lists grow together, and one index serves both.
        if (std::find(chars.begin(), chars.end(), ch) != chars.end()) continue;  // a second blank
        chars.push_back(ch);
        bytes.push_back(static_cast<uint8_t>(b));
    }
    const FontReader font(make_screen_font(*c.font, chars, bytes));

    // Every table the format requires, at the size its version has, with a
    // right checksum; the whole file sums to the format's constant.
    const std::map<std::string, uint32_t> fixed_sizes = {
        {"head", 54}, {"hhea", 36}, {"maxp", 32}, {"OS/2", 96}, {"post", 32}};
    for (const char* tag :
         {"OS/2", "cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "post"}) {
        ASSERT_TRUE(font.tables().contains(tag)) << tag;
        const FontReader::Record& r = font.tables().at(tag);
        EXPECT_EQ(r.offset % 4, 0U) << tag;
        uint32_t sum = font.sum(r.offset, r.length);
        // The checksum of "head" is defined with its adjustment field, at byte 8, taken as zero,
        // so that word is subtracted from the sum again.
        if (std::string(tag) == "head") sum -= font.u32(r.offset + 8);
        EXPECT_EQ(sum, r.checksum) << tag;
        if (fixed_sizes.contains(tag)) {
            EXPECT_EQ(r.length, fixed_sizes.at(tag)) << tag;
        }
    }
    EXPECT_EQ(font.sum(0, font.data().size()), 0xB1B0AFBAU);

    // The line metrics: ascent plus descent is the em, no gap.
    EXPECT_EQ(font.u16(font.table("head") + 18), 1792U);
    // The descent is stored as a negative number, so subtracting it adds the two heights.
    EXPECT_EQ(font.s16(font.table("hhea") + 4) - font.s16(font.table("hhea") + 6), 1792);
    EXPECT_EQ(font.s16(font.table("hhea") + 8), 0);
    const unsigned glyphs = font.u16(font.table("maxp") + 4);
    // The extra glyph is number 0, the one for characters the font lacks, so character i has glyph
    // i + 1.
    EXPECT_EQ(glyphs, chars.size() + 1);

    for (std::size_t i = 0; i < chars.size(); ++i) {
        const unsigned g = font.glyph_of(chars[i]);
        ASSERT_EQ(g, i + 1) << "byte " << int{bytes[i]};
        // 1024 units for 8 pixels is 128 a pixel, the same as 1792 for 14 rows, so the pixels are
        // square.
        EXPECT_EQ(font.u16(font.table("hmtx") + 4 * g), 1024U) << "byte " << int{bytes[i]};
        const std::vector<unsigned> rows = font.pixels(g);
        for (std::size_t y = 0; y < 14; ++y) {
            // The bitmap holds its glyphs by byte value, FONT_HEIGHT rows each: with 14 rows, byte
            // 0x41 starts at 910.
            EXPECT_EQ(rows[y], (*c.font)[bytes[i] * FONT_HEIGHT + y])
                << "byte 0x" << std::hex << int{bytes[i]} << " row " << std::dec << y;
        }
    }
    // U+05EB comes right after the last Hebrew letter, so a map segment that runs one too far is
    // caught here.
    EXPECT_EQ(font.glyph_of(char32_t{0x05EB}), 0U);  // a character not in the font
}

INSTANTIATE_TEST_SUITE_P(BothFonts, ScreenFont,
                         ::testing::Values(FontCase{"rom_cp437", &ROM_FONT, CodePage::cp437},
                                           FontCase{"hebrew_cp862", &HEBREW_FONT,
                                                    CodePage::cp862}));

}  // namespace
}  // namespace orv
