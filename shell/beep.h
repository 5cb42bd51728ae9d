// The error signal of the interactive screens.
#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace orv {

// The duration and frequency of every beep the program sounds.
inline constexpr int16_t BEEP_DURATION = 150;
inline constexpr int16_t BEEP_FREQUENCY = 1200;

// Sounds the speaker: a tone of `frequency` (Hz, 21 or more) for `duration`
// units. The terminal rings its bell; headless, the tone is recorded.
void beep(Backend& backend, int16_t duration, int16_t frequency);

// beep(150, 1200), the program's only error signal.
inline void error_beep(Backend& backend) {
    beep(backend, BEEP_DURATION, BEEP_FREQUENCY);
}

}  // namespace orv
