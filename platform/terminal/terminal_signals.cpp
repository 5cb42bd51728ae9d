#include "platform/terminal/terminal_signals.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/terminal/console_font.h"

namespace orv {

namespace {

constexpr std::array<int, 4> END_SIGNALS = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Signals other than the end signals whose default action ends the process;
// the real-time signals SIGRTMIN..SIGRTMAX come on top.
constexpr std::array<int, 18> FATAL_SIGNALS = {
    SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE,    SIGSEGV, SIGUSR1, SIGUSR2, SIGPIPE,
    SIGALRM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
constexpr int MAX_SIGNAL = 65;

// What a fatal signal's handler reads. File-scope for the handlers' sake;
// written only with the signals blocked.
struct Restore {
    volatile std::sig_atomic_t armed = 0;
    int fd = -1;
    termios modes{};
    std::array<char, 1024> bytes{};
    std::size_t length = 0;
};
Restore restore;
SignalFlags flags;

// The dispositions found at install, by signal number.
struct OldActions {
    std::array<struct sigaction, MAX_SIGNAL> action{};
    std::array<bool, MAX_SIGNAL> replaced{};
};
OldActions old_actions;

// Async-signal-safe: sends the restore bytes (waiting a moment at most, in
// case output is stopped) and puts the modes back, once.
void restore_terminal_now() {
    if (restore.armed == 0) return;
    restore.armed = 0;
    // In the background the terminal is the shell's (and a write or a mode
    // change would stop the process on SIGTTOU here).
    const pid_t group = ::tcgetpgrp(restore.fd);
    if (group >= 0 && group != ::getpgrp()) return;
    if (restore.length > 0) {
        pollfd p{STDOUT_FILENO, POLLOUT, 0};
        int ready = ::poll(&p, 1, 200);
        if (ready == 0) {
            // Output stopped by Ctrl-S: started again for the restore.
            restart_output(STDOUT_FILENO);
            ready = ::poll(&p, 1, 200);
        }
        if (ready > 0) {
            [[maybe_unused]] const ssize_t n =
                ::write(STDOUT_FILENO, restore.bytes.data(), restore.length);
        }
    }
    put_console_font_back();
    ::tcsetattr(restore.fd, TCSANOW, &restore.modes);
}

extern "C" void on_end_signal(int sig) {
    flags.end = sig;
}
extern "C" void on_stop_signal(int) {
    flags.stop = 1;
}
extern "C" void on_continue_signal(int) {
    flags.resumed = 1;
}
extern "C" void on_resize_signal(int) {
    flags.resized = 1;
}
extern "C" void on_fatal_signal(int sig) {
    // The restore's own write must not raise a second SIGPIPE.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction pipe_before {};
    ::sigaction(SIGPIPE, &ignore, &pipe_before);
    restore_terminal_now();
    ::sigaction(SIGPIPE, &pipe_before, nullptr);
    // SA_RESETHAND gave the signal its default action back; SA_NODEFER lets
    // it be delivered at once. A fault returns to the faulting instruction,
    // which faults again and takes the default action.
    ::raise(sig);
}

// Installs the handler and reads the disposition it replaces in one call;
// one that was not the default, where only the default is to be replaced,
// is put back at once (the signals are blocked meanwhile, by the caller).
void replace(int sig, void (*handler)(int), int extra_flags, bool only_default) {
    if (sig <= 0 || sig >= MAX_SIGNAL) return;
    struct sigaction action {};
    sigfillset(&action.sa_mask);
    action.sa_handler = handler;
    // No SA_RESTART: a signal ends the key wait's poll at once.
    action.sa_flags = extra_flags;
    struct sigaction before {};
    if (::sigaction(sig, &action, &before) != 0) return;
    if (only_default && before.sa_handler != SIG_DFL) {
        ::sigaction(sig, &before, nullptr);
        return;
    }
    old_actions.action[static_cast<std::size_t>(sig)] = before;
    old_actions.replaced[static_cast<std::size_t>(sig)] = true;
}

void put_back(int sig) {
    const auto i = static_cast<std::size_t>(sig);
    if (sig <= 0 || sig >= MAX_SIGNAL || !old_actions.replaced[i]) return;
    ::sigaction(sig, &old_actions.action[i], nullptr);
    old_actions.replaced[i] = false;
}

// Runs `change` with every signal blocked, so that no handler sees the
// restore half written.
template <typename F>
void with_signals_blocked(F change) {
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &before);
    change();
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

void restart_output(int fd) {
    // TCOON alone starts only output that TCOOFF stopped; after TCOOFF it
    // starts output stopped either way.
    ::tcflow(fd, TCOOFF);
    ::tcflow(fd, TCOON);
}

SignalFlags& signal_flags() {
    return flags;
}

void install_terminal_signals(int fd, const termios& modes) {
    with_signals_blocked([&] {
        restore.fd = fd;
        restore.modes = modes;
        restore.length = 0;
        restore.armed = 1;
        flags.end = 0;
        flags.stop = 0;
        flags.resumed = 0;
        flags.resized = 0;
    });
    with_signals_blocked([] {
        for (int sig : FATAL_SIGNALS)
            replace(sig, on_fatal_signal, SA_RESETHAND | SA_NODEFER, true);
        for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
            replace(sig, on_fatal_signal, SA_RESETHAND | SA_NODEFER, true);
        for (int sig : END_SIGNALS) replace(sig, on_end_signal, 0, false);
        replace(SIGTSTP, on_stop_signal, 0, false);
        replace(SIGCONT, on_continue_signal, 0, false);
        replace(SIGWINCH, on_resize_signal, 0, false);
    });
}

void set_restore_sequence(std::string_view bytes) {
    with_signals_blocked([&] {
        restore.length = bytes.size() < restore.bytes.size() ? bytes.size() : restore.bytes.size();
        // An empty view may have no data at all, which memcpy must not get.
        if (restore.length != 0) std::memcpy(restore.bytes.data(), bytes.data(), restore.length);
    });
}

void remove_terminal_signals(bool keep_end_handlers) {
    with_signals_blocked([] { restore.armed = 0; });
    for (int sig = 1; sig < MAX_SIGNAL; ++sig) {
        bool is_end = false;
        for (int e : END_SIGNALS) is_end = is_end || e == sig;
        if (keep_end_handlers && is_end) continue;
        put_back(sig);
    }
}

void stop_process() {
    struct sigaction stop_default {};
    sigemptyset(&stop_default.sa_mask);
    stop_default.sa_handler = SIG_DFL;
    struct sigaction ours {};
    ::sigaction(SIGTSTP, &stop_default, &ours);
    ::raise(SIGTSTP);
    // Running again.
    ::sigaction(SIGTSTP, &ours, nullptr);
    flags.resumed = 0;
}

}  // namespace orv
