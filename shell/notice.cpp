/*
 * Writes one fixed line into a window and blocks in read_key, which keeps the window open until
 * then.
 */
#include "shell/notice.h"

namespace orv {

void show_not_implemented(WindowLayer& wl, Bios& bios, uint8_t text_attr, uint8_t border_attr) {
    Window* w = wl.wn_create(0, 5, 4, 62, 5, text_attr, border_attr);
    wl.wn_puts(w, 0, 0, "        This feature is not yet implemented.");
    bios.read_key();
    wl.wn_close(w);
}

}  // namespace orv
