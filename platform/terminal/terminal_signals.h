// Signals while the terminal is taken. Ctrl-C, SIGTERM, SIGHUP and SIGQUIT
// only set a flag that the key wait reads (the program then ends as F10
// does); Ctrl-Z, a resume and a resize set flags too. Every other signal
// whose default is to end the process (crashes, SIGPIPE, SIGALRM, SIGUSR1 ..,
// the real-time signals) puts the terminal back first and then takes its
// default course, so that nothing leaves the terminal raw (or the Linux
// console with the program's letters in its font) where it can be helped.
#pragma once

#include <termios.h>

#include <csignal>
#include <string_view>

namespace orv {

// The flags the handlers set.
struct SignalFlags {
    volatile std::sig_atomic_t end = 0;      // the terminating signal, 0 while none came
    volatile std::sig_atomic_t stop = 0;     // Ctrl-Z
    volatile std::sig_atomic_t resumed = 0;  // SIGCONT
    volatile std::sig_atomic_t resized = 0;  // SIGWINCH
};

// The one set of flags: a signal handler can reach nothing but objects at
// file scope, so they live there; only the terminal backend uses them.
SignalFlags& signal_flags();

// Installs the handlers (clearing the flags). `modes` are the terminal modes
// of descriptor `fd` to put back on a fatal signal; the restore is armed at
// once, before anything that could crash has run.
void install_terminal_signals(int fd, const termios& modes);
// The bytes a fatal signal's handler sends to standard output before the
// modes are put back (at most 1 KB; longer is cut); empty while nothing in
// the terminal needs putting back.
void set_restore_sequence(std::string_view bytes);
// Disarms the restore and gives the signals their old dispositions, except,
// with keep_end_handlers, the four end signals, which go on setting the flag:
// a second hang-up or interrupt during the exit must not kill the program
// with a signal instead of its status 1.
void remove_terminal_signals(bool keep_end_handlers);
// Starts output on terminal `fd` again when it was stopped, by Ctrl-S as
// well as by tcflow. Async-signal-safe.
void restart_output(int fd);
// Stops the process as Ctrl-Z does by default; returns once it runs again.
void stop_process();

}  // namespace orv
