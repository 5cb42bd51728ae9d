// Which terminal the program runs in and what that means for it: the colour
// encoding, the terminal's own ways of switching off its bidi reordering and
// of sending Alt as Esc, the Linux console's screen memory, and the one line
// that names why a terminal cannot be used. Only the terminal's own
// variables are read: TERM, COLORTERM and those a terminal sets to name
// itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/terminal_mapping.h"

namespace orv {

// The variables as the environment gives them (nullopt: unset).
struct TerminalNames {
    std::optional<std::string> term, colorterm;
    bool vte = false;      // VTE_VERSION
    bool konsole = false;  // KONSOLE_VERSION
    bool mlterm = false;   // MLTERM
    bool xterm = false;    // XTERM_VERSION
    bool tmux = false;     // TMUX
    bool screen = false;   // STY
};

// The variables of this process's environment.
TerminalNames read_terminal_names();

// What the backend does for a terminal.
struct TerminalTraits {
    ColourMode colours = ColourMode::none;
    bool linux_console = false;
    // Sequences sent to take the terminal and their opposites sent back, in
    // the reverse order, at exit, at suspend and on every signal path.
    bool vte_bidi = false;      // CSI 8 l / CSI 8 h
    bool mlterm_bidi = false;   // OSC 5379 ; use_ctl=false / true
    bool konsole_bidi = false;  // OSC 50 ; BidiRenderingEnabled=false / true
    bool xterm_meta = false;    // CSI ? 1036 s, h / r (Alt sends Esc)
    // Inside tmux, the VTE and mlterm switches again in tmux's passthrough
    // form, for the terminal around it (tmux drops them unless its
    // allow-passthrough option is on).
    bool tmux_vte_bidi = false;
    bool tmux_mlterm_bidi = false;
};

// The traits for terminal `names` whose database entry gives `colours`
// colours and the RGB flag `rgb_flag`. The explicit-bidi switch goes to every
// terminal (those without bidi ignore it, and a VTE terminal reached through
// ssh has no VTE_VERSION); the sequences of one terminal go only to it, and
// none through tmux or screen, which do not pass them on; inside GNU screen
// COLORTERM does not count.
TerminalTraits terminal_traits(const TerminalNames& names, int colours, bool rgb_flag);

// The longest terminal name the terminal library looks up; a longer TERM
// names no entry, though setupterm reports it as a missing database.
constexpr std::size_t MAX_TERMINAL_NAME = 512;

// TERM as an error message may show it on the terminal: control characters
// and bytes outside printable ASCII escaped (\e, \a, \xNN), a name longer
// than 40 characters cut there with its length said.
std::string shown_terminal_name(std::string_view term);

// The line that says why the terminal database could not be set up for
// TERM `term` (nullopt: unset), from setupterm's error code `error`; a name
// longer than MAX_TERMINAL_NAME is an unknown type whatever the code.
std::string setup_failure(const std::optional<std::string>& term, int error);

// The Linux console's screen memory device for terminal device `tty`
// (/dev/tty3 -> /dev/vcsa3); empty for any other terminal.
std::string console_memory_device(std::string_view tty);

// Whether the font of the Linux console on descriptor `fd` has a glyph for
// every Hebrew letter (U+05D0..U+05EA); nullopt when it cannot be asked
// (not a console: TERM=linux over ssh or in a multiplexer).
std::optional<bool> console_font_has_hebrew(int fd);

// The sequences that take the terminal and give it back: the alternate
// screen or the Linux console's stand-in, keypad mode, the bidi and Alt
// switches. `smcup`, `rmcup`, `smkx`, `rmkx`, `enacs` are the database's.
struct ModeSequences {
    std::string enter;
    std::string leave;
};
ModeSequences mode_sequences(const TerminalTraits& traits, std::string_view smcup,
                             std::string_view rmcup, std::string_view smkx, std::string_view rmkx,
                             std::string_view enacs);

}  // namespace orv
