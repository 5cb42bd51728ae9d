// The command loop: waits for a key in the month view and dispatches it.
#pragma once

#include <cstdint>

namespace orv {

struct Program;

// Runs until F10 or the menu's EXIT item, then ends the window layer.
// Returns the exit status, 1. A backend's EndOfRun passes through.
int command_loop(Program& p);

// Dispatches one key of the month view (a key word, or an item code 2..7 or
// 10 standing for F2..F7 and F10). Returns the key to dispatch next without
// reading one (the menu's choice, the key that closed the readings window,
// F6 after an arrow in the readings-repeat state), or nothing.
struct Dispatch {
    bool exit = false;      // F10 or item code 10
    bool has_next = false;  // `next` is dispatched without a key being read
    uint16_t next = 0;
};
Dispatch dispatch_key(Program& p, uint16_t key);

}  // namespace orv
