// One headless run of orv, kept as the screen it ends on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/video_adapter.h"
#include "print/writer/result.h"

namespace orv {

// The screen at the key wait where the key script ran out, with what the
// adapter shows its bytes as: the code page and the font in force.
struct CapturedScreen {
    Screen screen;
    CodePage code_page = CodePage::cp437;
    FontTable font{};
};

// Runs orv headless on `today` with `orv_switches` followed by -u (the
// introduction is never shown) and types `keys`. The screen when the script
// runs out at a key wait; an error instead when the switches end orv before
// anything is drawn (its message, or the help text) or when the script ends
// orv itself (F10 or the menu's exit) before it runs out. orv reads the
// dates file at `dates_path` at start-up, as it reads the user's own.
Result<CapturedScreen> capture_screen(LocalDate today, const std::vector<uint16_t>& keys,
                                      const std::vector<std::string>& orv_switches,
                                      const std::optional<std::string>& dates_path = {});

}  // namespace orv
