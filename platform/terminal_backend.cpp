#include "platform/terminal_backend.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/code_pages.h"
#include "platform/curses_mapping.h"
#include "platform/keys.h"
#include "platform/terminal_output.h"

namespace orv {
namespace {
// curses.h defines KEY_UP and friends as macros; the key words are taken
// under other names before it is included.
constexpr uint16_t WORD_NONE = orv::KEYWORD_NONE;
constexpr uint16_t WORD_ESC = orv::KEYWORD_ESC;
}  // namespace
}  // namespace orv

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace orv {

namespace {

// How long a poll for a key waits before the signal flags are looked at.
constexpr int KEY_POLL_MS = 100;
// Esc answers this fast; Alt+digit (Esc then the digit) must arrive within it.
constexpr int ESC_DELAY_MS = 30;
// Each present outside a key wait is one stage of an opening animation.
constexpr int STAGE_PAUSE_MS = 8;

// VTE terminals reorder right-to-left text unless put in explicit mode; our
// Hebrew is already in visual order.
constexpr const char* BIDI_EXPLICIT = "\x1b[8l";
constexpr const char* BIDI_IMPLICIT = "\x1b[8h";

// Signal handlers can reach nothing but file-scope objects, so the flags they
// set live here; the key wait reads and clears them.
volatile std::sig_atomic_t end_signal = 0;
volatile std::sig_atomic_t stop_requested = 0;
volatile std::sig_atomic_t continued = 0;

// What a fatal signal's handler writes and restores so that a crash does not
// leave the terminal raw: filled in while the terminal is taken, read only by
// the handler, which may call nothing but async-signal-safe functions.
struct CrashRestore {
    termios saved_modes{};
    bool have_modes = false;
    std::array<char, 256> sequence{};
    std::size_t length = 0;
};
CrashRestore crash_restore;
volatile std::sig_atomic_t crash_armed = 0;

constexpr std::array<int, 4> END_SIGNALS = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> CRASH_SIGNALS = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

extern "C" void on_end_signal(int sig) {
    end_signal = sig;
}
extern "C" void on_stop_signal(int) {
    stop_requested = 1;
}
extern "C" void on_continue_signal(int) {
    continued = 1;
}
extern "C" void on_crash_signal(int sig) {
    // A crash inside a screen update must not leave our own writes collected.
    abandon_output_batch();
    if (crash_armed != 0) {
        crash_armed = 0;
        if (crash_restore.length > 0) {
            [[maybe_unused]] ssize_t n =
                ::write(STDOUT_FILENO, crash_restore.sequence.data(), crash_restore.length);
        }
        if (crash_restore.have_modes)
            ::tcsetattr(STDIN_FILENO, TCSANOW, &crash_restore.saved_modes);
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Appends terminfo capability `name` to the crash sequence when it has one
// and carries no padding (which only tputs could honour).
void add_capability(CrashRestore& restore, const char* name) {
    const char* cap = tigetstr(const_cast<char*>(name));
    if (cap == nullptr || cap == reinterpret_cast<const char*>(-1)) return;
    if (std::strstr(cap, "$<") != nullptr) return;
    const std::size_t n = std::strlen(cap);
    if (restore.length + n >= restore.sequence.size()) return;
    std::memcpy(restore.sequence.data() + restore.length, cap, n);
    restore.length += n;
}

void add_literal(CrashRestore& restore, const char* text) {
    const std::size_t n = std::strlen(text);
    if (restore.length + n >= restore.sequence.size()) return;
    std::memcpy(restore.sequence.data() + restore.length, text, n);
    restore.length += n;
}

// True when the terminal on standard input has hung up (its far end closed):
// reads then return at once with nothing, and without this check the key
// wait would spin. A terminal with no key waiting answers false.
bool terminal_hung_up() {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (::poll(&fd, 1, 0) <= 0) return false;
    return (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void send_sequence(const char* sequence) {
    putp(sequence);
    std::fflush(stdout);
}

chtype line_glyph_char(LineGlyph glyph) {
    switch (glyph) {
        case LineGlyph::ul_corner:
            return ACS_ULCORNER;
        case LineGlyph::ur_corner:
            return ACS_URCORNER;
        case LineGlyph::ll_corner:
            return ACS_LLCORNER;
        case LineGlyph::lr_corner:
            return ACS_LRCORNER;
        case LineGlyph::h_line:
            return ACS_HLINE;
        case LineGlyph::v_line:
            return ACS_VLINE;
        case LineGlyph::left_tee:
            return ACS_LTEE;
        case LineGlyph::right_tee:
            return ACS_RTEE;
        case LineGlyph::bottom_tee:
            return ACS_BTEE;
        case LineGlyph::top_tee:
            return ACS_TTEE;
        case LineGlyph::plus:
            return ACS_PLUS;
        case LineGlyph::block:
            return ACS_BLOCK;
        case LineGlyph::board:
            return ACS_BOARD;
        case LineGlyph::checker_board:
            return ACS_CKBOARD;
        case LineGlyph::bullet:
            return ACS_BULLET;
        case LineGlyph::diamond:
            return ACS_DIAMOND;
        case LineGlyph::degree:
            return ACS_DEGREE;
        case LineGlyph::plus_minus:
            return ACS_PLMINUS;
        case LineGlyph::left_arrow:
            return ACS_LARROW;
        case LineGlyph::right_arrow:
            return ACS_RARROW;
        case LineGlyph::up_arrow:
            return ACS_UARROW;
        case LineGlyph::down_arrow:
            return ACS_DARROW;
        case LineGlyph::less_equal:
            return ACS_LEQUAL;
        case LineGlyph::greater_equal:
            return ACS_GEQUAL;
        case LineGlyph::pi:
            return ACS_PI;
        case LineGlyph::sterling:
            return ACS_STERLING;
        case LineGlyph::none:
            break;
    }
    return ' ';
}

CursesKeyCodes curses_key_codes() {
    CursesKeyCodes codes;
    codes.f0 = KEY_F0;
    codes.up = KEY_UP;
    codes.down = KEY_DOWN;
    codes.left = KEY_LEFT;
    codes.right = KEY_RIGHT;
    codes.enter = KEY_ENTER;
    codes.backspace = KEY_BACKSPACE;
    return codes;
}

}  // namespace

struct TerminalBackend::State {
    SCREEN* term = nullptr;
    bool active = false;
    bool utf8 = false;
    ColourDepth depth = ColourDepth::none;
    std::array<bool, 129> pair_ready{};
    // The grid as last sent to the terminal; only cells that differ from it
    // are sent again. Invalid after a resize, a resume or a font change.
    Screen last{};
    bool last_valid = false;
    CodePage last_code_page = CodePage::cp437;
    bool notice_shown = false;
    int cursor_visibility = -1;
    std::array<struct sigaction, END_SIGNALS.size()> old_end{};
    std::array<struct sigaction, CRASH_SIGNALS.size()> old_crash{};
    struct sigaction old_stop {};
    struct sigaction old_continue {};

    void install_signals();
    // keep_end_handlers leaves the end signals to our flag-setting handlers.
    void restore_signals(bool keep_end_handlers = false);
    void start_colours();
    void put_cell(int row, int col, const Cell& cell, CodePage cp);
    void draw(const Screen& screen, const VideoAdapter& adapter);
    void show_cursor(int visibility);
    void suspend(const Screen& screen, const VideoAdapter& adapter);
    void repaint(const Screen& screen, const VideoAdapter& adapter);
    uint16_t translate(int status, wint_t ch);
};

void TerminalBackend::State::install_signals() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a signal ends the key poll at once.
    action.sa_handler = on_end_signal;
    for (std::size_t i = 0; i < END_SIGNALS.size(); ++i) {
        sigaction(END_SIGNALS[i], &action, &old_end[i]);
    }
    action.sa_handler = on_stop_signal;
    sigaction(SIGTSTP, &action, &old_stop);
    action.sa_handler = on_continue_signal;
    sigaction(SIGCONT, &action, &old_continue);
    action.sa_handler = on_crash_signal;
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    for (std::size_t i = 0; i < CRASH_SIGNALS.size(); ++i) {
        sigaction(CRASH_SIGNALS[i], &action, &old_crash[i]);
    }
}

void TerminalBackend::State::restore_signals(bool keep_end_handlers) {
    crash_armed = 0;
    if (!keep_end_handlers) {
        for (std::size_t i = 0; i < END_SIGNALS.size(); ++i) {
            sigaction(END_SIGNALS[i], &old_end[i], nullptr);
        }
    }
    for (std::size_t i = 0; i < CRASH_SIGNALS.size(); ++i) {
        sigaction(CRASH_SIGNALS[i], &old_crash[i], nullptr);
    }
    sigaction(SIGTSTP, &old_stop, nullptr);
    sigaction(SIGCONT, &old_continue, nullptr);
}

void TerminalBackend::State::start_colours() {
    depth = ColourDepth::none;
    if (!has_colors() || start_color() == ERR) return;
    depth = choose_colour_depth(true, COLORS, COLOR_PAIRS);
    if (depth == ColourDepth::none) return;
    pair_ready.fill(false);
    if (depth == ColourDepth::eight) {
        // 64 pairs leave no room for grey on black beside the other 63, so it
        // is pair 0, which init_pair cannot set: it is made the default.
        const CellStyle plain = cell_style(0x07, depth);
        assume_default_colors(plain.fg, plain.bg);
        pair_ready[0] = true;
    }
}

void TerminalBackend::State::put_cell(int row, int col, const Cell& cell, CodePage cp) {
    const CellStyle style = cell_style(cell.attr, depth);
    if (depth != ColourDepth::none) {
        const auto pair = static_cast<std::size_t>(style.pair);
        if (pair < pair_ready.size() && !pair_ready[pair]) {
            init_pair(style.pair, style.fg, style.bg);
            pair_ready[pair] = true;
        }
    }
    attr_t attrs = A_NORMAL;
    if (style.bold) attrs |= A_BOLD;
    if (style.blink) attrs |= A_BLINK;
    if (style.reverse) attrs |= A_REVERSE;
    if (utf8) {
        const std::array<wchar_t, 2> text = {static_cast<wchar_t>(code_page_char(cp, cell.ch)), 0};
        cchar_t shown{};
        setcchar(&shown, text.data(), attrs, style.pair, nullptr);
        mvwadd_wch(stdscr, row, col, &shown);
    } else {
        const FallbackGlyph glyph = fallback_glyph(cp, cell.ch);
        const chtype ch = glyph.line != LineGlyph::none
                              ? line_glyph_char(glyph.line)
                              : static_cast<chtype>(static_cast<unsigned char>(glyph.ascii));
        mvwaddch(stdscr, row, col, ch | attrs | static_cast<chtype>(COLOR_PAIR(style.pair)));
    }
}

void TerminalBackend::State::show_cursor(int visibility) {
    if (visibility == cursor_visibility) return;
    curs_set(visibility);
    cursor_visibility = visibility;
}

void TerminalBackend::State::draw(const Screen& screen, const VideoAdapter& adapter) {
    if (LINES < SCREEN_ROWS || COLS < SCREEN_COLS) {
        if (!notice_shown) {
            werase(stdscr);
            mvwaddnstr(stdscr, 0, 0, "Orvanel needs at least 80 x 25: please enlarge the terminal.",
                       COLS);
            notice_shown = true;
        }
        show_cursor(0);
        last_valid = false;
        wnoutrefresh(stdscr);
        doupdate();
        return;
    }
    if (notice_shown) {
        werase(stdscr);
        notice_shown = false;
        last_valid = false;
    }
    const CodePage cp = adapter.code_page();
    if (cp != last_code_page) last_valid = false;
    for (int16_t row = 0; row < SCREEN_ROWS; ++row) {
        for (int16_t col = 0; col < SCREEN_COLS; ++col) {
            const Cell& cell = screen.at(row, col);
            if (last_valid && last.at(row, col) == cell) continue;
            put_cell(row, col, cell, cp);
        }
    }
    last = screen;
    last_valid = true;
    last_code_page = cp;
    if (screen.cursor_parked()) {
        show_cursor(0);
    } else {
        show_cursor(1);
        wmove(stdscr, screen.cursor_row, screen.cursor_col);
    }
    wnoutrefresh(stdscr);
    begin_output_batch(STDOUT_FILENO);
    doupdate();
    end_output_batch();
}

// Everything sent again, as after a resume or a resize.
void TerminalBackend::State::repaint(const Screen& screen, const VideoAdapter& adapter) {
    clearok(curscr, TRUE);
    werase(stdscr);
    last_valid = false;
    notice_shown = false;
    cursor_visibility = -1;
    draw(screen, adapter);
}

// Ctrl-Z: the terminal is given back as at exit, the process stops, and on
// resume the terminal is taken again and the whole screen redrawn.
void TerminalBackend::State::suspend(const Screen& screen, const VideoAdapter& adapter) {
    endwin();
    send_sequence(BIDI_IMPLICIT);
    struct sigaction stop_default {};
    sigemptyset(&stop_default.sa_mask);
    stop_default.sa_handler = SIG_DFL;
    struct sigaction ours {};
    sigaction(SIGTSTP, &stop_default, &ours);
    std::raise(SIGTSTP);
    // Running again.
    sigaction(SIGTSTP, &ours, nullptr);
    continued = 0;
    reset_prog_mode();
    send_sequence(BIDI_EXPLICIT);
    repaint(screen, adapter);
}

uint16_t TerminalBackend::State::translate(int status, wint_t ch) {
    if (status == KEY_CODE_YES) return key_word_for_input(true, ch, curses_key_codes());
    if (ch != 27) return key_word_for_input(false, ch, curses_key_codes());
    // Esc: a digit following within the Esc delay is Alt+digit.
    wtimeout(stdscr, ESC_DELAY_MS);
    wint_t next = 0;
    const int next_status = wget_wch(stdscr, &next);
    wtimeout(stdscr, KEY_POLL_MS);
    if (next_status == OK) {
        const uint16_t function_key = function_key_for_alt_digit(next);
        if (function_key != WORD_NONE) return function_key;
        unget_wch(static_cast<wchar_t>(next));
    } else if (next_status == KEY_CODE_YES) {
        ungetch(static_cast<int>(next));
    }
    return WORD_ESC;
}

TerminalBackend::TerminalBackend() : state_(std::make_unique<State>()) {}

TerminalBackend::~TerminalBackend() {
    end();
}

bool TerminalBackend::begin(std::string& why) {
    State& s = *state_;
    if (s.active) return true;
    if (::isatty(STDIN_FILENO) == 0) {
        why = "standard input is not a terminal";
        return false;
    }
    if (::isatty(STDOUT_FILENO) == 0) {
        why = "standard output is not a terminal";
        return false;
    }
    // Only the character encoding matters to the screen; loading the other
    // locale categories would cost start-up time for nothing.
    std::setlocale(LC_CTYPE, "");
    s.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    crash_restore = CrashRestore{};
    crash_restore.have_modes = ::tcgetattr(STDIN_FILENO, &crash_restore.saved_modes) == 0;
    end_signal = 0;
    stop_requested = 0;
    continued = 0;
    // Our handlers go in first: ncurses then leaves SIGINT, SIGTERM and
    // SIGTSTP to us instead of exiting or stopping from inside its own.
    s.install_signals();

    set_escdelay(ESC_DELAY_MS);
    s.term = newterm(nullptr, stdout, stdin);
    if (s.term == nullptr) {
        s.restore_signals();
        const char* term_name = std::getenv("TERM");
        why = std::string("the terminal cannot be started (TERM=") +
              (term_name != nullptr ? term_name : "") + ")";
        return false;
    }
    set_term(s.term);
    // A terminal that cannot move its cursor (TERM=dumb) would get the
    // screen as one long stream of characters.
    const char* move_cursor = tigetstr(const_cast<char*>("cup"));
    if (move_cursor == nullptr || move_cursor == reinterpret_cast<const char*>(-1)) {
        endwin();
        delscreen(s.term);
        s.term = nullptr;
        s.restore_signals();
        const char* term_name = std::getenv("TERM");
        why = std::string("the terminal cannot place its cursor (TERM=") +
              (term_name != nullptr ? term_name : "") + ")";
        return false;
    }
    s.active = true;
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    wtimeout(stdscr, KEY_POLL_MS);
    s.start_colours();
    s.last_valid = false;
    s.notice_shown = false;
    s.cursor_visibility = -1;

    add_capability(crash_restore, "sgr0");
    add_capability(crash_restore, "cnorm");
    add_capability(crash_restore, "rmkx");
    add_capability(crash_restore, "rmcup");
    add_literal(crash_restore, BIDI_IMPLICIT);
    crash_armed = 1;

    send_sequence(BIDI_EXPLICIT);
    return true;
}

void TerminalBackend::end() {
    State& s = *state_;
    if (!s.active) return;
    s.active = false;
    crash_armed = 0;
    curs_set(1);
    endwin();
    send_sequence(BIDI_IMPLICIT);
    delscreen(s.term);
    s.term = nullptr;
    // The program ends with status 1 right after this: a second hang-up or
    // interrupt arriving meanwhile (a shell passes one on) must not kill it
    // with a signal instead, so the end signals keep setting the flag only.
    s.restore_signals(true);
}

void TerminalBackend::present(const Screen& screen, const VideoAdapter& adapter) {
    if (!state_->active) return;
    state_->draw(screen, adapter);
    napms(STAGE_PAUSE_MS);
}

uint16_t TerminalBackend::read_key(const Screen& screen, const VideoAdapter& adapter) {
    State& s = *state_;
    if (!s.active) throw EndOfRun{1};
    s.draw(screen, adapter);
    for (;;) {
        if (end_signal != 0) throw EndOfRun{1};
        if (stop_requested != 0) {
            stop_requested = 0;
            s.suspend(screen, adapter);
            continue;
        }
        if (continued != 0) {
            // Resumed after a stop that was not ours (SIGSTOP): the terminal
            // may show anything now.
            continued = 0;
            reset_prog_mode();
            s.repaint(screen, adapter);
        }
        wint_t ch = 0;
        const int status = wget_wch(stdscr, &ch);
        if (status == ERR) {
            // The poll timed out or a signal came, unless the terminal is
            // gone without a SIGHUP reaching us: then the run ends as for one.
            if (terminal_hung_up()) throw EndOfRun{1};
            continue;
        }
        if (status == KEY_CODE_YES && ch == KEY_RESIZE) {
            s.repaint(screen, adapter);
            continue;
        }
        // Keys typed blind while the size notice stands are dropped.
        if (s.notice_shown) continue;
        return s.translate(status, ch);
    }
}

void TerminalBackend::tone(int16_t, int16_t) {
    if (state_->active) beep();
}

LocalDate TerminalBackend::local_date() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return LocalDate{static_cast<int16_t>(parts.tm_year + 1900),
                     static_cast<int16_t>(parts.tm_mon + 1), static_cast<int16_t>(parts.tm_mday)};
}

void TerminalBackend::console_write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::unique_ptr<Backend> make_terminal_backend() {
    return std::make_unique<TerminalBackend>();
}

}  // namespace orv
