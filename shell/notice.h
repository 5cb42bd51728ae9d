// The notice shown for F7.
#pragma once

#include <cstdint>

#include "platform/bios.h"
#include "platform/window_layer.h"

namespace orv {

// Shows "This feature is not yet implemented." in a window until any key is
// pressed (read through `bios`, and dropped), then closes the window. The
// window opens with text_attr inside and border_attr on its border.
void show_not_implemented(WindowLayer& wl, Bios& bios, uint8_t text_attr, uint8_t border_attr);

}  // namespace orv
