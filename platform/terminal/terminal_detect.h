// Which terminal the program runs in and what that means for it: the colour
// encoding, the terminal's own ways of switching off its bidi reordering and
// of sending Alt as Esc, the Linux console's screen memory, and the one line
// that names why a terminal cannot be used. Only the terminal's own
// variables are read: TERM, COLORTERM and those a terminal sets to name
// itself.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen.h"
#include "platform/terminal/terminal_mapping.h"
#include "platform/video_adapter.h"

namespace orv {

// The variables as the environment gives them (nullopt: unset).
struct TerminalNames {
    std::optional<std::string> term, colorterm;
    bool vte = false;             // VTE_VERSION
    bool konsole = false;         // KONSOLE_VERSION
    bool mlterm = false;          // MLTERM
    bool xterm = false;           // XTERM_VERSION
    bool tmux = false;            // TMUX
    bool screen = false;          // STY
    bool tilix = false;           // TILIX_ID
    bool terminator = false;      // TERMINATOR_UUID
    bool gnome_terminal = false;  // GNOME_TERMINAL_SCREEN
    bool kitty = false;           // KITTY_WINDOW_ID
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
    // GNU screen keeps no alternate screen by default: the program's screen
    // is cleared before it is given back, so that the shell starts on a
    // clean one (with screen's altscreen on, the clear falls on the
    // alternate screen and the shell's comes back).
    bool clear_before_leave = false;
    // The keys the terminal keeps for itself by default (its help, its menu,
    // its tabs), which never reach the program there.
    bool keeps_f1 = false;
    bool keeps_f10 = false;
    bool keeps_alt_digits = false;
    // kitty lays out each run of letters without blanks whose first letter
    // is Hebrew from right to left: such runs are sent reversed there.
    bool kitty_runs = false;
};

// Reverses, in each row of `screen` shown in code page `cp`, every run of
// characters that kitty shapes as one right-to-left word: a run of cells
// that are neither blank nor line drawing, whose first letter is a Hebrew
// one. kitty reverses such a run again, so that it shows as the screen
// holds it. Nothing changes outside code page 862.
void order_for_kitty(Screen& screen, CodePage cp);

// How the screens name the key that opens the menu and the one that ends the
// program in that terminal: F1 and F10, or Alt+1 and Alt+0 where the
// terminal keeps the function key.
std::string_view menu_key_name(const TerminalTraits& traits);
std::string_view exit_key_name(const TerminalTraits& traits);

// The notice shown while the terminal has fewer than `rows` rows or 80
// columns, naming only exit keys that reach the program there.
std::string size_notice(const TerminalTraits& traits, int rows);

// What to send to ask the terminal for a window of 80 x 25 cells when it is
// `rows` x `cols`, and what to send at the end to give it that size back;
// both empty when it is that large already or cannot be asked (a
// multiplexer's pane, the Linux console).
struct ResizeSequences {
    std::string enter;
    std::string leave;
};
ResizeSequences resize_sequences(const TerminalTraits& traits, const TerminalNames& names, int rows,
                                 int cols);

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
// Where the program sets the terminal's sixteen colours, each is given back
// as `palette_before` holds it (the colour as the terminal answered it,
// "rgb:50/50/50"), or reset to the terminal's default where that is empty.
struct ModeSequences {
    std::string enter;
    std::string leave;
};
using SavedPalette = std::array<std::string, 16>;
ModeSequences mode_sequences(const TerminalTraits& traits, std::string_view smcup,
                             std::string_view rmcup, std::string_view smkx, std::string_view rmkx,
                             std::string_view enacs, const SavedPalette& palette_before = {});

// The question for the sixteen colours (OSC 4 ; n ; ?), followed by the
// primary device attributes request, which every terminal answers, so that
// the answer's end is known without waiting for a time-out.
std::string palette_query();
// Whether `answers` holds the reply to the device attributes request, which
// comes last.
bool palette_answers_complete(std::string_view answers);
// The colours named in the terminal's `answers` to palette_query (entries it
// did not answer stay empty); every byte that belongs to no answer (keys
// typed meanwhile) is appended to `rest`.
SavedPalette parse_palette_answers(std::string_view answers, std::string& rest);

}  // namespace orv
