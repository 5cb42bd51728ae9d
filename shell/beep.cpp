#include "shell/beep.h"

#include "shell/program.h"

namespace orv {

void beep(Program& p, int16_t duration, int16_t frequency) {
    // The speaker of the emulated PC is the backend's tone: the timer
    // programming and busy-wait of the PC have no meaning in a terminal.
    p.platform.backend.tone(duration, frequency);
}

}  // namespace orv
