#include "shell/beep.h"

namespace orv {

void beep(Backend& backend, int16_t duration, int16_t frequency) {
    // The speaker of the emulated PC is the backend's tone: the timer
    // programming and busy-wait of the PC have no meaning in a terminal.
    backend.tone(duration, frequency);
}

}  // namespace orv
