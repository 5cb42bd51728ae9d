#include "platform/terminal/console_font.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <atomic>
#include <csignal>

#include "platform/code_pages.h"

namespace orv {

namespace {

// The index 0..26 of the letter whose code point code page 437 gives `code`
// at 0x80 + index, or -1 for any other character.
int latin_replaced_by_letter(unsigned code) {
    for (std::size_t i = 0; i < HEBREW_LETTERS; ++i) {
        if (code_page_char(CodePage::cp437, static_cast<uint8_t>(FIRST_HEBREW_BYTE + i)) == code)
            return static_cast<int>(i);
    }
    return -1;
}

bool is_hebrew_letter(unsigned code) {
    return code >= FIRST_HEBREW_CODE && code < FIRST_HEBREW_CODE + HEBREW_LETTERS;
}

// Whether a screen shown through code page 862 can send `code` other than as
// one of the letters: the rest of that code page.
bool sent_on_hebrew_screen(unsigned code) {
    if (is_hebrew_letter(code)) return false;
    for (unsigned b = 0; b < 256; ++b) {
        if (code_page_char(CodePage::cp862, static_cast<uint8_t>(b)) == code) return true;
    }
    return false;
}

// A map larger than this is not kept, and the letters are not loaded.
constexpr std::size_t KEPT_MAP_ENTRIES = 8192;

// The console's font and map as load_console_hebrew found them. File-scope
// for the fatal signal handlers' sake, which put them back; `armed` is set
// only once the rest is complete.
struct KeptFont {
    volatile std::sig_atomic_t armed = 0;
    int fd = -1;
    console_font_op shape{};
    std::array<unsigned char, CONSOLE_MAX_GLYPHS * console_glyph_bytes(CONSOLE_MAX_SIZE)> data{};
    std::array<unipair, KEPT_MAP_ENTRIES> map{};
    unsigned short map_count = 0;
};
KeptFont kept;

}  // namespace

std::optional<HebrewSlots> hebrew_glyph_slots(std::span<const unipair> map, unsigned glyph_count) {
    // What each slot shows: nothing, only characters a Hebrew screen never
    // sends, or something it does send.
    enum Use : uint8_t { unused, replaceable, needed };
    std::vector<Use> use(glyph_count, unused);
    for (const unipair& p : map) {
        if (p.fontpos >= glyph_count) continue;
        if (sent_on_hebrew_screen(p.unicode))
            use[p.fontpos] = needed;
        else if (use[p.fontpos] == unused)
            use[p.fontpos] = replaceable;
    }
    HebrewSlots slots{};
    std::array<bool, HEBREW_LETTERS> found{};
    std::vector<bool> taken(glyph_count, false);
    for (const unipair& p : map) {
        const int letter = latin_replaced_by_letter(p.unicode);
        if (letter < 0 || p.fontpos >= glyph_count) continue;
        const auto i = static_cast<std::size_t>(letter);
        if (found[i] || taken[p.fontpos] || use[p.fontpos] != replaceable) continue;
        slots[i] = p.fontpos;
        found[i] = true;
        taken[p.fontpos] = true;
    }
    // The rest in slots nothing is mapped to, then in slots of characters a
    // Hebrew screen never sends; each from the top down, since a font's spare
    // glyphs sit at its end more often than at its start.
    for (const Use wanted : {unused, replaceable}) {
        unsigned next = glyph_count;
        for (std::size_t i = 0; i < HEBREW_LETTERS; ++i) {
            if (found[i]) continue;
            while (next > 0 && (use[next - 1] != wanted || taken[next - 1])) --next;
            if (next == 0) break;
            --next;
            slots[i] = static_cast<uint16_t>(next);
            found[i] = true;
            taken[next] = true;
        }
    }
    for (const bool f : found) {
        if (!f) return std::nullopt;
    }
    return slots;
}

void fit_glyph(std::span<const uint8_t> glyph, unsigned width, unsigned height,
               std::span<uint8_t> cell) {
    const std::size_t stride = (width + 7) / 8;
    std::fill(cell.begin(), cell.begin() + static_cast<std::ptrdiff_t>(console_glyph_bytes(width)),
              uint8_t{0});
    const unsigned source_lines = static_cast<unsigned>(glyph.size());
    const unsigned scale_x = std::max(1U, width / 8);
    const unsigned scale_y = std::max(1U, height / source_lines);
    const bool squeezed = height < source_lines;
    const unsigned drawn_height = squeezed ? height : source_lines * scale_y;
    const unsigned top = (height - drawn_height) / 2;
    const unsigned left = width >= 8 * scale_x ? (width - 8 * scale_x) / 2 : 0;
    for (unsigned y = 0; y < drawn_height; ++y) {
        const unsigned source = squeezed ? y * source_lines / height : y / scale_y;
        const uint8_t bits = glyph[source];
        for (unsigned x = 0; x < 8 * scale_x && left + x < width; ++x) {
            if ((bits & (0x80U >> (x / scale_x))) == 0) continue;
            const unsigned px = left + x;
            cell[(top + y) * stride + px / 8] |= static_cast<uint8_t>(0x80U >> (px % 8));
        }
    }
}

std::vector<unipair> map_with_hebrew(std::span<const unipair> map, const HebrewSlots& slots) {
    std::vector<unipair> out;
    out.reserve(map.size() + HEBREW_LETTERS);
    for (const unipair& p : map) {
        if (!is_hebrew_letter(p.unicode)) out.push_back(p);
    }
    for (std::size_t i = 0; i < HEBREW_LETTERS; ++i)
        out.push_back(unipair{static_cast<unsigned short>(FIRST_HEBREW_CODE + i), slots[i]});
    return out;
}

bool load_console_hebrew(int fd, const FontTable& font) {
    if (kept.armed != 0) return true;
    console_font_op found{};
    found.op = KD_FONT_OP_GET;
    found.width = CONSOLE_MAX_SIZE;
    found.height = CONSOLE_MAX_SIZE;
    found.charcount = CONSOLE_MAX_GLYPHS;
    found.data = kept.data.data();
    if (::ioctl(fd, KDFONTOP, &found) != 0) return false;
    if (found.width == 0 || found.width > CONSOLE_MAX_SIZE || found.height == 0 ||
        found.height > CONSOLE_MAX_SIZE || found.charcount > CONSOLE_MAX_GLYPHS)
        return false;
    unimapdesc desc{static_cast<unsigned short>(kept.map.size()), kept.map.data()};
    if (::ioctl(fd, GIO_UNIMAP, &desc) != 0) return false;
    const std::span<const unipair> map(kept.map.data(), desc.entry_ct);
    const std::optional<HebrewSlots> slots = hebrew_glyph_slots(map, found.charcount);
    if (!slots) return false;

    const std::size_t glyph_bytes = console_glyph_bytes(found.width);
    std::vector<uint8_t> data(
        kept.data.begin(),
        kept.data.begin() + static_cast<std::ptrdiff_t>(found.charcount * glyph_bytes));
    for (std::size_t i = 0; i < HEBREW_LETTERS; ++i) {
        fit_glyph(std::span(font).subspan((FIRST_HEBREW_BYTE + i) * FONT_HEIGHT, FONT_HEIGHT),
                  found.width, found.height,
                  std::span(data).subspan((*slots)[i] * glyph_bytes, glyph_bytes));
    }
    std::vector<unipair> with_letters = map_with_hebrew(map, *slots);

    kept.fd = fd;
    kept.shape = found;
    kept.shape.op = KD_FONT_OP_SET;
    kept.shape.flags = 0;
    kept.map_count = desc.entry_ct;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    // Armed before the first change, so that a signal in between puts back
    // what has changed.
    kept.armed = 1;

    console_font_op ours = kept.shape;
    ours.data = data.data();
    unimapinit clear{};
    unimapdesc letters{static_cast<unsigned short>(with_letters.size()), with_letters.data()};
    if (::ioctl(fd, KDFONTOP, &ours) != 0 || ::ioctl(fd, PIO_UNIMAPCLR, &clear) != 0 ||
        ::ioctl(fd, PIO_UNIMAP, &letters) != 0) {
        put_console_font_back();
        return false;
    }
    return true;
}

void put_console_font_back() {
    if (kept.armed == 0) return;
    kept.armed = 0;
    console_font_op op = kept.shape;
    op.data = kept.data.data();
    ::ioctl(kept.fd, KDFONTOP, &op);
    unimapinit clear{};
    ::ioctl(kept.fd, PIO_UNIMAPCLR, &clear);
    unimapdesc desc{kept.map_count, kept.map.data()};
    ::ioctl(kept.fd, PIO_UNIMAP, &desc);
}

}  // namespace orv
