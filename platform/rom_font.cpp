/*
 * Turns the glyph art into a constant font table during compilation, so misordered art stops the
 * build and nothing is drawn at run time.
 */
#include "platform/rom_font.h"

namespace orv {

namespace {

static_assert(art_in_order(ROM_FONT_ART, 0), "the set's glyphs are drawn in code point order");

constexpr FontTable make_rom_font() {
    FontTable table{};
    draw_glyphs(table, ROM_FONT_ART);
    return table;
}

}  // namespace

constexpr FontTable ROM_FONT = make_rom_font();

}  // namespace orv
