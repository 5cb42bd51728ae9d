#include "shell/notice.h"

#include "shell/program.h"

namespace orv {

void show_not_implemented(Program& p) {
    WindowLayer& wl = p.platform.windows;
    Window* w = wl.wn_create(0, 5, 4, 62, 5, static_cast<uint8_t>(p.attrs.dialog_text),
                             static_cast<uint8_t>(p.attrs.dialog_border));
    wl.wn_puts(w, 0, 0, "        This feature is not yet implemented.");
    p.platform.bios.read_key();
    wl.wn_close(w);
}

}  // namespace orv
