#include "print/screen_font.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace orv {

namespace {

constexpr int CELL_PIXELS_WIDE = 8;
constexpr int CELL_PIXELS_HIGH = static_cast<int>(FONT_HEIGHT);
constexpr int ASCENT = SCREEN_FONT_BASELINE_ROW * SCREEN_FONT_UNITS_PER_PIXEL;
constexpr int DESCENT = ASCENT - SCREEN_FONT_UNITS_PER_EM;  // negative, below the baseline

constexpr std::string_view FAMILY = "Orvanel Screen";
constexpr std::string_view POSTSCRIPT_NAME = "OrvanelScreen-Regular";

// Big-endian fields appended to a table, as the format stores them.
struct Table {
    std::string bytes;
    void u8(unsigned v) { bytes.push_back(static_cast<char>(v & 0xFF)); }
    void u16(unsigned v) {
        u8(v >> 8);
        u8(v);
    }
    void s16(int v) { u16(static_cast<unsigned>(v) & 0xFFFF); }
    void u32(uint32_t v) {
        u16(v >> 16);
        u16(v & 0xFFFF);
    }
    void zeros(std::size_t n) { bytes.append(n, '\0'); }
    void put_u32(std::size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
        }
    }
};

// The sum of the data as big-endian 32-bit words, zero padded.
uint32_t checksum(std::string_view data) {
    uint32_t sum = 0;
    for (std::size_t i = 0; i < data.size(); i += 4) {
        uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            word = (word << 8) | (i + k < data.size() ? static_cast<uint8_t>(data[i + k]) : 0U);
        }
        sum += word;
    }
    return sum;
}

// A lit area of a glyph in pixels: columns x0..x1-1, rows y0..y1-1 from the
// top of the cell.
struct PixelRect {
    int x0, x1, y0, y1;
};

// The lit pixels of one 14-line glyph as rectangles: each row's runs, a run
// extended downwards while the next row has the same run.
std::vector<PixelRect> glyph_rectangles(const FontTable& font, uint8_t byte) {
    std::vector<PixelRect> done;
    std::vector<PixelRect> open;
    for (int y = 0; y <= CELL_PIXELS_HIGH; ++y) {
        std::vector<PixelRect> runs;
        if (y < CELL_PIXELS_HIGH) {
            const unsigned bits = font[byte * FONT_HEIGHT + static_cast<std::size_t>(y)];
            for (int x = 0; x < CELL_PIXELS_WIDE;) {
                if ((bits & (0x80U >> x)) == 0) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < CELL_PIXELS_WIDE && (bits & (0x80U >> x)) != 0) ++x;
                runs.push_back({start, x, y, y + 1});
            }
        }
        std::vector<PixelRect> still_open;
        for (const PixelRect& r : open) {
            const auto same = std::find_if(runs.begin(), runs.end(), [&r](const PixelRect& n) {
                return n.x0 == r.x0 && n.x1 == r.x1;
            });
            if (same != runs.end()) {
                still_open.push_back({r.x0, r.x1, r.y0, y + 1});
                runs.erase(same);
            } else {
                done.push_back(r);
            }
        }
        still_open.insert(still_open.end(), runs.begin(), runs.end());
        open = std::move(still_open);
    }
    return done;
}

struct GlyphOutline {
    std::string data;  // the glyf entry, empty for a blank glyph
    int points = 0;
    int contours = 0;
    int x_min = 0, y_min = 0, x_max = 0, y_max = 0;
};

// One coordinate delta in the smallest form the flags allow; `short_bit` and
// `same_bit` are the flag bits of that axis.
void encode_delta(int delta, uint8_t short_bit, uint8_t same_bit, uint8_t& flag, Table& coords) {
    if (delta == 0) {
        flag |= same_bit;
    } else if (delta > -256 && delta < 256) {
        flag |= short_bit;
        if (delta > 0) flag |= same_bit;
        coords.u8(static_cast<unsigned>(delta > 0 ? delta : -delta));
    } else {
        coords.s16(delta);
    }
}

GlyphOutline outline(const FontTable& font, uint8_t byte) {
    constexpr uint8_t ON_CURVE = 0x01, X_SHORT = 0x02, Y_SHORT = 0x04, X_SAME = 0x10, Y_SAME = 0x20;
    const std::vector<PixelRect> rects = glyph_rectangles(font, byte);
    GlyphOutline g;
    if (rects.empty()) return g;

    // Font units, y upwards from the baseline; each rectangle clockwise.
    std::vector<std::array<int, 2>> points;
    for (const PixelRect& r : rects) {
        const int left = r.x0 * SCREEN_FONT_UNITS_PER_PIXEL;
        const int right = r.x1 * SCREEN_FONT_UNITS_PER_PIXEL;
        const int top = (SCREEN_FONT_BASELINE_ROW - r.y0) * SCREEN_FONT_UNITS_PER_PIXEL;
        const int bottom = (SCREEN_FONT_BASELINE_ROW - r.y1) * SCREEN_FONT_UNITS_PER_PIXEL;
        points.push_back({left, bottom});
        points.push_back({left, top});
        points.push_back({right, top});
        points.push_back({right, bottom});
    }
    g.contours = static_cast<int>(rects.size());
    g.points = static_cast<int>(points.size());
    g.x_min = g.x_max = points[0][0];
    g.y_min = g.y_max = points[0][1];
    for (const auto& p : points) {
        g.x_min = std::min(g.x_min, p[0]);
        g.x_max = std::max(g.x_max, p[0]);
        g.y_min = std::min(g.y_min, p[1]);
        g.y_max = std::max(g.y_max, p[1]);
    }

    Table t;
    t.s16(g.contours);
    t.s16(g.x_min);
    t.s16(g.y_min);
    t.s16(g.x_max);
    t.s16(g.y_max);
    for (int c = 0; c < g.contours; ++c) t.u16(static_cast<unsigned>(c * 4 + 3));
    t.u16(0);  // no instructions
    Table flags, xs, ys;
    int x = 0, y = 0;
    for (const auto& p : points) {
        uint8_t flag = ON_CURVE;
        encode_delta(p[0] - x, X_SHORT, X_SAME, flag, xs);
        encode_delta(p[1] - y, Y_SHORT, Y_SAME, flag, ys);
        flags.u8(flag);
        x = p[0];
        y = p[1];
    }
    t.bytes += flags.bytes + xs.bytes + ys.bytes;
    while (t.bytes.size() % 4 != 0) t.u8(0);
    g.data = std::move(t.bytes);
    return g;
}

// A name record's string: UTF-16BE of ASCII text.
std::string utf16be(std::string_view ascii) {
    std::string out;
    for (const char c : ascii) {
        out.push_back('\0');
        out.push_back(c);
    }
    return out;
}

Table name_table() {
    const std::array<std::pair<unsigned, std::string>, 6> names = {{
        {1, std::string(FAMILY)},
        {2, "Regular"},
        {3, std::string(POSTSCRIPT_NAME)},
        {4, std::string(FAMILY)},
        {5, "Version 1.0"},
        {6, std::string(POSTSCRIPT_NAME)},
    }};
    Table t;
    t.u16(0);
    t.u16(names.size());
    t.u16(6 + 12 * names.size());
    std::string strings;
    for (const auto& [id, text] : names) {
        const std::string s = utf16be(text);
        t.u16(3);       // Windows
        t.u16(1);       // Unicode BMP
        t.u16(0x0409);  // English (United States)
        t.u16(id);
        t.u16(static_cast<unsigned>(s.size()));
        t.u16(static_cast<unsigned>(strings.size()));
        strings += s;
    }
    t.bytes += strings;
    return t;
}

// Format 4 with one segment a character, sorted, and the closing 0xFFFF one.
Table cmap_table(const std::vector<std::pair<char32_t, unsigned>>& map) {
    const unsigned segments = static_cast<unsigned>(map.size()) + 1;
    unsigned power = 1, log2 = 0;
    while (power * 2 <= segments) {
        power *= 2;
        ++log2;
    }
    Table sub;
    sub.u16(4);
    sub.u16(16 + 8 * segments);  // the length
    sub.u16(0);
    sub.u16(segments * 2);
    sub.u16(power * 2);
    sub.u16(log2);
    sub.u16(segments * 2 - power * 2);
    for (const auto& [c, glyph] : map) sub.u16(static_cast<unsigned>(c));
    sub.u16(0xFFFF);
    sub.u16(0);  // reserved
    for (const auto& [c, glyph] : map) sub.u16(static_cast<unsigned>(c));
    sub.u16(0xFFFF);
    for (const auto& [c, glyph] : map) sub.u16((glyph - static_cast<unsigned>(c)) & 0xFFFF);
    sub.u16(1);
    for (unsigned i = 0; i < segments; ++i) sub.u16(0);

    Table t;
    t.u16(0);
    t.u16(1);
    t.u16(3);  // Windows, Unicode BMP
    t.u16(1);
    t.u32(12);
    t.bytes += sub.bytes;
    return t;
}

}  // namespace

std::string make_screen_font(const FontTable& font, const std::vector<char32_t>& chars,
                             const std::vector<uint8_t>& glyph_bytes) {
    // Glyph 0 is .notdef; glyph i + 1 draws chars[i].
    std::vector<GlyphOutline> glyphs(1);
    std::vector<std::pair<char32_t, unsigned>> map;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        glyphs.push_back(outline(font, glyph_bytes[i]));
        map.emplace_back(chars[i], static_cast<unsigned>(i + 1));
    }
    std::sort(map.begin(), map.end());
    const auto glyph_count = static_cast<unsigned>(glyphs.size());

    Table glyf, loca;
    int max_points = 0, max_contours = 0;
    int x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    for (const GlyphOutline& g : glyphs) {
        loca.u32(static_cast<uint32_t>(glyf.bytes.size()));
        glyf.bytes += g.data;
        max_points = std::max(max_points, g.points);
        max_contours = std::max(max_contours, g.contours);
        if (g.contours > 0) {
            x_min = std::min(x_min, g.x_min);
            y_min = std::min(y_min, g.y_min);
            x_max = std::max(x_max, g.x_max);
            y_max = std::max(y_max, g.y_max);
        }
    }
    loca.u32(static_cast<uint32_t>(glyf.bytes.size()));

    Table head;
    head.u32(0x00010000);
    head.u32(0x00010000);
    head.u32(0);  // checkSumAdjustment, set last
    head.u32(0x5F0F3CF5);
    head.u16(0x000B);  // baseline at y = 0, left side bearing at x = 0, integer scaling
    head.u16(SCREEN_FONT_UNITS_PER_EM);
    head.zeros(16);  // created and modified: 1904-01-01
    head.s16(x_min);
    head.s16(y_min);
    head.s16(x_max);
    head.s16(y_max);
    head.u16(0);  // macStyle
    head.u16(8);  // lowestRecPPEM
    head.s16(2);
    head.s16(1);  // long loca offsets
    head.s16(0);

    Table hhea;
    hhea.u32(0x00010000);
    hhea.s16(ASCENT);
    hhea.s16(DESCENT);
    hhea.s16(0);  // line gap
    hhea.u16(SCREEN_FONT_ADVANCE);
    hhea.s16(0);                            // min left side bearing
    hhea.s16(SCREEN_FONT_ADVANCE - x_max);  // min right side bearing
    hhea.s16(x_max);                        // x max extent
    hhea.s16(1);                            // caret upright
    hhea.s16(0);
    hhea.s16(0);
    hhea.zeros(8);
    hhea.s16(0);
    hhea.u16(glyph_count);

    Table maxp;
    maxp.u32(0x00010000);
    maxp.u16(glyph_count);
    maxp.u16(static_cast<unsigned>(max_points));
    maxp.u16(static_cast<unsigned>(max_contours));
    maxp.u16(0);
    maxp.u16(0);
    maxp.u16(2);     // zones
    maxp.zeros(16);  // twilight points .. component depth: none

    Table os2;
    os2.u16(4);
    os2.s16(SCREEN_FONT_ADVANCE);  // average width: all the same
    os2.u16(400);                  // regular weight
    os2.u16(5);                    // normal width
    os2.u16(0);                    // installable
    // Subscript and superscript sizes and offsets, strikeout: from the em.
    for (const int v : {896, 832, 0, 192, 896, 832, 0, 640, 128, 640}) os2.s16(v);
    os2.s16(0);     // family class
    os2.zeros(10);  // panose
    os2.zeros(16);  // Unicode ranges
    os2.bytes += "ORVN";
    os2.u16(0x00C0);  // regular, typographic metrics are the line metrics
    os2.u16(map.empty() ? 0x20 : static_cast<unsigned>(map.front().first));
    os2.u16(map.empty() ? 0x20 : static_cast<unsigned>(map.back().first));
    os2.s16(ASCENT);
    os2.s16(DESCENT);
    os2.s16(0);
    os2.u16(ASCENT);
    os2.u16(static_cast<unsigned>(-DESCENT));
    os2.u32(1);  // code page 1252
    os2.u32(0);
    os2.s16(7 * SCREEN_FONT_UNITS_PER_PIXEL);  // x height
    os2.s16(9 * SCREEN_FONT_UNITS_PER_PIXEL);  // capital height
    os2.u16(0);
    os2.u16(0x20);
    os2.u16(1);

    Table hmtx;
    for (unsigned i = 0; i < glyph_count; ++i) {
        hmtx.u16(SCREEN_FONT_ADVANCE);
        hmtx.s16(glyphs[i].contours > 0 ? glyphs[i].x_min : 0);
    }

    Table post;
    post.u32(0x00030000);
    post.u32(0);
    post.s16(DESCENT + SCREEN_FONT_UNITS_PER_PIXEL);  // underline position
    post.s16(SCREEN_FONT_UNITS_PER_PIXEL);
    post.u32(1);  // fixed pitch
    post.zeros(16);

    // The tables in tag order, each on a four-byte boundary.
    const std::array<std::pair<std::string_view, const Table*>, 10> tables = {{
        {"OS/2", &os2},
        {"cmap", nullptr},
        {"glyf", &glyf},
        {"head", &head},
        {"hhea", &hhea},
        {"hmtx", &hmtx},
        {"loca", &loca},
        {"maxp", &maxp},
        {"name", nullptr},
        {"post", &post},
    }};
    const Table cmap = cmap_table(map);
    const Table name = name_table();

    Table file;
    file.u32(0x00010000);
    file.u16(tables.size());
    file.u16(128);  // search range: 16 x the largest power of two <= 10
    file.u16(3);
    file.u16(tables.size() * 16 - 128);
    const std::size_t header_size = 12 + 16 * tables.size();
    std::string body;
    std::size_t head_at = 0;
    for (const auto& [tag, table] : tables) {
        const std::string& data =
            table != nullptr ? table->bytes : (tag == "cmap" ? cmap.bytes : name.bytes);
        const std::size_t offset = header_size + body.size();
        file.bytes += tag;
        file.u32(checksum(data));
        file.u32(static_cast<uint32_t>(offset));
        file.u32(static_cast<uint32_t>(data.size()));
        if (tag == "head") head_at = offset;
        body += data;
        while (body.size() % 4 != 0) body.push_back('\0');
    }
    file.bytes += body;
    file.put_u32(head_at + 8, 0xB1B0AFBAU - checksum(file.bytes));
    return file.bytes;
}

}  // namespace orv
