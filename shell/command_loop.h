// The command loop: waits for a key in the month view and dispatches it.
#pragma once

#include <cstdint>

namespace orv {

struct Program;

// Runs until F10 or the menu's EXIT item, then ends the window layer.
// Returns the exit status, 1. A backend's EndOfRun passes through.
int command_loop(Program& p);

// Dispatches one key of the month view (a key word, or a menu item code 2..7
// or 10): turns it into its command through the command table
// (shell/commands.h) and performs that. Returns the key to dispatch next
// without reading one (the menu's choice, the key that closed the readings
// window, the readings key after an arrow in the readings-repeat state), or
// nothing.
struct Dispatch {
    bool exit = false;      // the exit command
    bool has_next = false;  // `next` is dispatched without a key being read
    uint16_t next = 0;
};
Dispatch dispatch_key(Program& p, uint16_t key);

}  // namespace orv
