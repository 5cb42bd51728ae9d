// Batching of what the screen library writes to the terminal: ncurses flushes
// its output after every cursor move, so one screen update left in dozens of
// small writes. While a batch is open, writes to the terminal's descriptor
// are collected and go out in one write when it closes.
#pragma once

namespace orv {

// Starts collecting the writes to descriptor `fd`. Without the write hook
// (builds that link ncurses dynamically) writes go straight out as before.
void begin_output_batch(int fd);
// Sends what was collected and stops collecting.
void end_output_batch();
// Stops collecting without sending: for a fatal-signal handler, whose own
// writes must reach the terminal. Async-signal-safe.
void abandon_output_batch();

}  // namespace orv
