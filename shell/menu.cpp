#include "shell/menu.h"

#include <array>
#include <string_view>

#include "platform/keys.h"
#include "shell/commands.h"
#include "shell/display_attributes.h"

namespace orv {

namespace {

// A menu item: the code the menu returns for it and its text, the name of
// its key in brackets and the command's text, blank-filled to the menu's
// interior width.
struct MenuItem {
    uint16_t code = 0;
    std::array<char, MENU_WIDTH + 1> text{};
};

constexpr int16_t item_count() {
    int16_t n = 0;
    for (const CommandKeys& c : COMMANDS)
        if (menu_code(c) != 0) ++n;
    return n;
}
constexpr int16_t MENU_ITEM_COUNT = item_count();
static_assert(MENU_ITEM_COUNT == 7);

// Whether every item's "(F2) " and text fit within the interior: a
// highlighted item must be marked across the whole row.
constexpr bool items_fit_the_row() {
    for (const CommandKeys& c : COMMANDS) {
        if (menu_code(c) != 0 && key_name(c).size() + 3 + c.menu_text.size() > MENU_WIDTH)
            return false;
    }
    return true;
}
static_assert(items_fit_the_row());

constexpr std::array<MenuItem, MENU_ITEM_COUNT> menu_items() {
    std::array<MenuItem, MENU_ITEM_COUNT> items{};
    std::size_t n = 0;
    for (const CommandKeys& c : COMMANDS) {
        if (menu_code(c) == 0) continue;
        MenuItem& item = items[n++];
        item.code = menu_code(c);
        std::size_t at = 0;
        auto append = [&](std::string_view part) {
            for (const char ch : part) item.text[at++] = ch;
        };
        append("(");
        append(key_name(c));
        append(") ");
        append(c.menu_text);
        while (at < static_cast<std::size_t>(MENU_WIDTH)) item.text[at++] = ' ';
        item.text[at] = '\0';
    }
    return items;
}
constexpr std::array<MenuItem, MENU_ITEM_COUNT> MENU_ITEMS = menu_items();

void write_item(WindowLayer& wl, Window* w, int16_t index, bool highlighted) {
    if (highlighted) w->text_attr |= BRIGHT_BIT;
    wl.wn_puts(w, index, 0, MENU_ITEMS[static_cast<std::size_t>(index)].text.data());
    if (highlighted) w->text_attr &= static_cast<uint8_t>(~BRIGHT_BIT);
}

// The item code of the command a key gives inside the menu, 0 for keys
// whose command has no item (F1 and the arrows among them).
uint16_t item_code_of_key(uint16_t key) {
    for (const CommandKeys& c : COMMANDS)
        if (c.key == key) return menu_code(c);
    return 0;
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
        if (const uint16_t code = item_code_of_key(key); code != 0) {
            wl.wn_close(w);
            return code;
        }
        // Any other key, F1 included, does nothing.
    }
}

}  // namespace orv
