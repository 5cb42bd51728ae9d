#include "shell/menu.h"

#include "platform/keys.h"
#include "shell/display_attributes.h"

namespace orv {

namespace {

constexpr int16_t item_count() {
    int16_t n = 0;
    while (MENU_ITEMS[static_cast<std::size_t>(n)].code != 0) ++n;
    return n;
}
constexpr int16_t MENU_ITEM_COUNT = item_count();
static_assert(MENU_ITEM_COUNT == 7);

constexpr bool items_fill_the_row() {
    for (int16_t i = 0; i < MENU_ITEM_COUNT; ++i) {
        if (std::string_view(MENU_ITEMS[static_cast<std::size_t>(i)].text).size() != MENU_WIDTH)
            return false;
    }
    return true;
}
// A highlighted item must be marked across the whole interior row.
static_assert(items_fill_the_row());

void write_item(WindowLayer& wl, Window* w, int16_t index, bool highlighted) {
    if (highlighted) w->text_attr |= BRIGHT_BIT;
    wl.wn_puts(w, index, 0, MENU_ITEMS[static_cast<std::size_t>(index)].text);
    if (highlighted) w->text_attr &= static_cast<uint8_t>(~BRIGHT_BIT);
}

// The item code a function key stands for inside the menu, 0 for other keys.
uint16_t function_key_code(uint16_t key) {
    switch (key) {
        case KeyWord::F2:
            return 2;
        case KeyWord::F3:
            return 3;
        case KeyWord::F4:
            return 4;
        case KeyWord::F5:
            return 5;
        case KeyWord::F6:
            return 6;
        case KeyWord::F7:
            return 7;
        case KeyWord::F10:
            return 10;
        default:
            return 0;
    }
}

}  // namespace

uint16_t show_menu(WindowLayer& wl, Bios& bios, uint8_t text_attr, uint8_t border_attr) {
    Window* w = wl.wn_create(static_cast<int16_t>(0 + WN_EXPLODE), 10, 20, MENU_WIDTH,
                             MENU_ITEM_COUNT, text_attr, border_attr);
    w->border_attr |= BRIGHT_BIT;
    wl.wn_title(w, "Menu");
    w->border_attr &= static_cast<uint8_t>(~BRIGHT_BIT);
    for (int16_t i = 0; i < MENU_ITEM_COUNT; ++i) write_item(wl, w, i, i == 0);

    int16_t current = 0;
    for (;;) {
        const uint16_t key = bios.read_key();
        if (key == KeyWord::DOWN || key == KeyWord::RIGHT || key == KeyWord::UP ||
            key == KeyWord::LEFT) {
            write_item(wl, w, current, false);
            const bool forward = key == KeyWord::DOWN || key == KeyWord::RIGHT;
            current = static_cast<int16_t>((current + (forward ? 1 : MENU_ITEM_COUNT - 1)) %
                                           MENU_ITEM_COUNT);
            write_item(wl, w, current, true);
            continue;
        }
        // Enter and Esc are known by their character alone, the scan code
        // and the character's top bit discarded.
        const int ch = key & 0x7F;
        if (ch == 13) {
            wl.wn_close(w);
            return MENU_ITEMS[static_cast<std::size_t>(current)].code;
        }
        if (ch == 27) {
            wl.wn_close(w);
            return 0;
        }
        if (const uint16_t code = function_key_code(key); code != 0) {
            wl.wn_close(w);
            return code;
        }
        // Any other key, F1 included, does nothing.
    }
}

}  // namespace orv
