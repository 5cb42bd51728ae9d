#include "platform/terminal/terminal_backend.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <term.h>
#include <termios.h>
// term.h names every capability by a macro; one of them is a member here.
#undef tone
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/keys.h"
#include "platform/terminal/console_font.h"
#include "platform/terminal/terminal_database.h"
#include "platform/terminal/terminal_detect.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_signals.h"

namespace orv {

LocalDate saturated_local_date(const ClockDate& date) {
    constexpr int16_t YEAR_MAX = std::numeric_limits<int16_t>::max();
    constexpr int16_t YEAR_MIN = std::numeric_limits<int16_t>::min();
    if (date.year > YEAR_MAX) return LocalDate{YEAR_MAX, 12, 31};
    if (date.year < YEAR_MIN) return LocalDate{YEAR_MIN, 1, 1};
    return LocalDate{static_cast<int16_t>(date.year), static_cast<int16_t>(date.month),
                     static_cast<int16_t>(date.day)};
}

namespace {

// How long a poll for a key waits before the signal flags are looked at.
constexpr int KEY_POLL_MS = 100;
// The rest of a key's sequence (Esc then a digit for Alt+digit, an arrow's
// CSI) must arrive within this.
constexpr int ESC_DELAY_MS = 30;
// Each present outside a key wait is one stage of an opening animation.
constexpr long STAGE_PAUSE_NS = 8'000'000;
// The smallest terminal that shows the screen: all of it from 25 rows, all
// but its last row (which holds only borders and shading) at 24, and at 23
// (a tmux pane in a terminal of 24 rows) a view of 23 rows that Page Down
// and Page Up move between the screen's top and its bottom.
constexpr int MIN_ROWS = 23;
constexpr int16_t VIEW_ROWS = 23;
// How long the terminal has to answer a question about its colours.
constexpr int ANSWER_WAIT_MS = 150;

void pause_ns(long ns) {
    timespec t{0, ns};
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
        if (signal_flags().end != 0) return;
    }
}

// The terminal on standard output opened again, with a description of its
// own that does not block: a write to it then never waits (the description
// of standard output, which the shell shares, keeps its own flags), so that
// output can be written without asking first whether the terminal has room,
// and waited for only when it has none (output stopped by Ctrl-S, a slow
// terminal). -1 where the terminal cannot be opened again (no /proc, a
// terminal of another user's).
int open_own_output() {
    const int fd = ::open("/proc/self/fd/1", O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat own {};
    struct stat out {};
    if (::fstat(fd, &own) != 0 || ::fstat(STDOUT_FILENO, &out) != 0 || !S_ISCHR(own.st_mode) ||
        own.st_rdev != out.st_rdev || ::isatty(fd) == 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

struct TerminalBackend::State {
    // Every member has its initial value below; a constructor of our own
    // keeps make_unique from clearing the whole (large) object first.
    State() {}
    bool active = false;
    bool utf8 = false;
    TerminalTraits traits;
    termios saved{};
    termios raw{};
    std::optional<ScreenPainter> painter;
    std::optional<KeyInput> input;
    ModeSequences modes;
    std::string bell_sequence;
    std::string out;
    int rows = 0;
    int cols = 0;
    bool size_known = false;
    bool notice_shown = false;
    int16_t rows_shown = 0;
    bool hebrew_shown = false;
    bool console_lacks_hebrew = false;
    // In a terminal of 23 rows: the first screen row shown (0 or 2), and the
    // screen moved up by that many rows.
    int16_t view_top = 0;
    Screen view;
    // The program's Hebrew letters are in the console's font now; refused
    // once, the letters show as their Latin stand-ins for the rest of the run.
    bool console_font_loaded = false;
    bool console_font_refused = false;
    // The terminal is in our modes and shows our screen. Only a program in
    // the terminal's foreground takes it: started with & or resumed with bg
    // it waits, drawing nothing, until the shell brings it to the front.
    bool taken = false;
    // The Linux console's screen as begin found it, from its memory device.
    std::string console_device;
    std::vector<char> console_screen;

    // The terminal of standard output opened once more, not blocking (-1:
    // it could not be): what is drawn goes out through it.
    int own_output = -1;
    ~State() {
        if (own_output >= 0) ::close(own_output);
    }

    bool send(std::string_view bytes, bool patient = true) {
        if (own_output >= 0)
            return write_to_terminal(own_output, bytes, signal_flags().end, patient, true);
        return write_to_terminal(STDOUT_FILENO, bytes, signal_flags().end, patient);
    }
    void read_size();
    void take();
    void give_back(bool patient);
    void draw(const Screen& screen, const VideoAdapter& adapter);
    void repaint() {
        painter->forget();
        size_known = false;
    }
    void suspend();
    SavedPalette ask_palette();
    bool fill_input(int timeout_ms);
    uint16_t next_key();
};

void TerminalBackend::State::read_size() {
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows = ws.ws_row;
        cols = ws.ws_col;
    } else {
        const int db_rows = tigetnum("lines");
        const int db_cols = tigetnum("cols");
        rows = db_rows > 0 ? db_rows : SCREEN_ROWS;
        cols = db_cols > 0 ? db_cols : SCREEN_COLS;
    }
}

namespace {

bool in_foreground() {
    const pid_t group = ::tcgetpgrp(STDIN_FILENO);
    return group < 0 || group == ::getpgrp();
}

}  // namespace

// Raw mode, the terminal's modes and a clear screen; what undoes them is
// armed for the signal paths first. Nothing while in the background.
void TerminalBackend::State::take() {
    if (!in_foreground()) return;
    taken = true;
    std::string restore;
    painter->leave(restore);
    restore += modes.leave;
    if (traits.linux_console) {
        // No alternate screen: at least a clean one.
        restore += database_string(clear_screen);
    }
    if (traits.clear_before_leave) restore = database_string(clear_screen) + restore;
    set_restore_sequence(restore);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    out.clear();
    out += modes.enter;
    send(out);
    // The next draw clears the screen and sends all of it.
    repaint();
}

void TerminalBackend::State::give_back(bool patient) {
    if (!taken) return;
    taken = false;
    // Stopped from outside and resumed in the background: the shell holds
    // the terminal now, with its own modes and whatever it shows; touching
    // them from here would stop the process on SIGTTOU instead.
    if (!in_foreground()) {
        set_restore_sequence({});
        return;
    }
    out.clear();
    if (traits.clear_before_leave) painter->clear(out);
    painter->leave(out);
    out += modes.leave;
    if (traits.linux_console) painter->clear(out);
    if (!send(out, patient) && !patient) {
        // Ending on a signal while the terminal takes no output: stopped by
        // Ctrl-S, most likely. Output is started again so that the screen
        // and cursor come back before the shell's prompt; a terminal that
        // has stopped reading still gets only the short wait.
        restart_output(STDOUT_FILENO);
        send(out, false);
    }
    if (console_font_loaded) {
        // The screen holding the letters is cleared: the font can go back
        // before the shell's screen shows again.
        put_console_font_back();
        console_font_loaded = false;
    }
    if (traits.linux_console && !console_screen.empty() && patient) {
        // The console has taken our bytes once tcdrain returns; then its
        // memory gets the shell's screen and cursor back.
        ::tcdrain(STDOUT_FILENO);
        const int fd = ::open(console_device.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t n =
                ::pwrite(fd, console_screen.data(), console_screen.size(), 0);
            ::close(fd);
        }
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

void TerminalBackend::State::draw(const Screen& screen, const VideoAdapter& adapter) {
    if (!taken) return;
    out.clear();
    if (!size_known || signal_flags().resized != 0) {
        signal_flags().resized = 0;
        const int old_rows = rows;
        const int old_cols = cols;
        read_size();
        if (!size_known || rows != old_rows || cols != old_cols) {
            painter->clear(out);
            notice_shown = false;
        }
        size_known = true;
    }
    if (rows < MIN_ROWS || cols < SCREEN_COLS) {
        if (!notice_shown) {
            const std::string text = size_notice(traits, MIN_ROWS);
            painter->notice(wrap_text(text, cols, rows), out);
            notice_shown = true;
        }
        send(out);
        return;
    }
    if (notice_shown) {
        painter->clear(out);
        notice_shown = false;
    }
    rows_shown = rows >= SCREEN_ROWS       ? SCREEN_ROWS
                 : rows >= SCREEN_ROWS - 1 ? static_cast<int16_t>(SCREEN_ROWS - 1)
                                           : VIEW_ROWS;
    painter->set_fills_terminal(rows == rows_shown && cols == SCREEN_COLS);
    const CodePage cp = adapter.code_page();
    if (cp == CodePage::cp862) {
        hebrew_shown = true;
        if (console_lacks_hebrew && !console_font_loaded && !console_font_refused) {
            console_font_loaded = load_console_hebrew(STDOUT_FILENO, adapter.font());
            console_font_refused = !console_font_loaded;
            if (console_font_refused) {
                painter->set_hebrew_as_latin(true);
                painter->forget();
            }
        }
    }
    const bool moved = rows_shown == VIEW_ROWS && view_top != 0;
    const bool reordered = traits.kitty_runs && cp == CodePage::cp862;
    if (moved || reordered) {
        // The screen's rows from view_top on, the cursor with them; in kitty
        // its Hebrew words in the order that kitty turns round.
        const int16_t top = moved ? view_top : 0;
        view.cells.fill(Cell{});
        std::copy(screen.cells.begin() + top * SCREEN_COLS, screen.cells.end(), view.cells.begin());
        view.cursor_col = screen.cursor_col;
        view.cursor_row = screen.cursor_row >= top && !screen.cursor_parked()
                              ? static_cast<int16_t>(screen.cursor_row - top)
                              : SCREEN_ROWS;
        if (reordered) order_for_kitty(view, cp);
        painter->paint(view, cp, rows_shown, out);
    } else {
        painter->paint(screen, cp, rows_shown, out);
    }
    if (!out.empty()) send(out);
}

// Ctrl-Z: the terminal is given back as at exit, the process stops, and on
// resume the terminal is taken again and the whole screen drawn.
void TerminalBackend::State::suspend() {
    give_back(true);
    set_restore_sequence({});
    stop_process();
    take();
}

// Asks the terminal for its sixteen colours, in raw mode, and waits a short
// while for the answers; whatever else arrives meanwhile (keys typed ahead)
// is kept for the key reader.
SavedPalette TerminalBackend::State::ask_palette() {
    if (!in_foreground()) return {};
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    std::string answers;
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    if (send(palette_query())) {
        for (;;) {
            timespec now{};
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            const long elapsed =
                (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1'000'000;
            if (elapsed >= ANSWER_WAIT_MS || palette_answers_complete(answers)) break;
            pollfd p{STDIN_FILENO, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(ANSWER_WAIT_MS - elapsed)) <= 0) break;
            std::array<char, 512> chunk{};
            const ssize_t n = ::read(STDIN_FILENO, chunk.data(), chunk.size());
            if (n <= 0) break;
            answers.append(chunk.data(), static_cast<std::size_t>(n));
        }
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::string rest;
    SavedPalette palette = parse_palette_answers(answers, rest);
    const std::span<uint8_t> room = input->room();
    const std::size_t kept = std::min(rest.size(), room.size());
    std::memcpy(room.data(), rest.data(), kept);
    input->received(kept);
    return palette;
}

// Reads what the terminal has sent within `timeout_ms` into the input
// buffer; false when nothing came. Throws EndOfRun when the terminal has
// hung up or can no longer be read.
bool TerminalBackend::State::fill_input(int timeout_ms) {
    if (input->full()) return true;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeout_ms);
    if (ready <= 0) return false;
    const std::span<uint8_t> room = input->room();
    const ssize_t n = ::read(STDIN_FILENO, room.data(), room.size());
    if (n > 0) {
        input->received(static_cast<std::size_t>(n));
        return true;
    }
    if (n == 0) throw EndOfRun{1};  // the far end closed
    if (errno == EINTR || errno == EAGAIN) return false;
    if (errno == EIO) {
        // A background job whose reads fail (SIGTTIN ignored) waits to be
        // brought to the foreground; in the foreground EIO is a hang-up.
        const pid_t group = ::tcgetpgrp(STDIN_FILENO);
        if (group >= 0 && group != ::getpgrp()) {
            pause_ns(static_cast<long>(KEY_POLL_MS) * 1'000'000);
            return false;
        }
    }
    throw EndOfRun{1};
}

// The next key from the input buffer (KeyWord::NONE and nothing consumed
// when it is empty).
uint16_t TerminalBackend::State::next_key() {
    // The rest of a longer key follows at once, or the bytes are all there
    // is (a lone Esc).
    return input->next_key([this] { return fill_input(ESC_DELAY_MS); });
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
    if ((::fcntl(STDIN_FILENO, F_GETFL) & O_ACCMODE) == O_WRONLY) {
        why = "standard input is a terminal opened for writing only: keys cannot be read";
        return false;
    }
    if ((::fcntl(STDOUT_FILENO, F_GETFL) & O_ACCMODE) == O_RDONLY) {
        why = "standard output is a terminal opened for reading only: the screen cannot be shown";
        return false;
    }
    if (::tcgetattr(STDIN_FILENO, &s.saved) != 0) {
        why = std::string("the terminal's modes cannot be read: ") + std::strerror(errno);
        return false;
    }
    // From here on a crash puts the modes back (and, once the sequences are
    // known, the rest of the terminal).
    install_terminal_signals(STDIN_FILENO, s.saved);
    try {
        // Only the character encoding matters to the screen; loading the
        // other locale categories would cost start-up time for nothing.
        std::setlocale(LC_CTYPE, "");
        s.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

        const TerminalNames names = read_terminal_names();
        int error = 0;
        if (!names.term.has_value() || names.term->empty() ||
            names.term->size() > MAX_TERMINAL_NAME ||
            setupterm(names.term->c_str(), STDOUT_FILENO, &error) != 0) {
            why = setup_failure(names.term, error);
            remove_terminal_signals(false);
            return false;
        }
        OutputCaps caps = database_output_caps();
        // A terminal that cannot move its cursor (TERM=dumb) would get the
        // screen as one long stream of characters.
        if (caps.cup.empty()) {
            const std::string term = shown_terminal_name(*names.term);
            why = database_string(cursor_address).empty()
                      ? "the terminal cannot place its cursor (TERM=" + term + ")"
                      : "the terminal database's cursor motion (cup) takes a string parameter, "
                        "which cannot be given (TERM=" +
                            term + ")";
            del_curterm(cur_term);
            remove_terminal_signals(false);
            return false;
        }
        // Colours set by sequences that would read a string are no colours.
        const bool colour_caps_refused =
            caps.setaf.empty() != database_string(set_a_foreground).empty() ||
            caps.setab.empty() != database_string(set_a_background).empty();
        s.traits = terminal_traits(names, colour_caps_refused ? 0 : database_colours(),
                                   database_extended_flag("RGB"));
        s.painter.emplace(std::move(caps), s.traits.colours, s.utf8);
        s.input.emplace(KeyDecoder(s.utf8, database_key_strings()));
        s.raw = s.saved;
        // Keys one by one and unechoed; Ctrl-C, Ctrl-Z and Ctrl-\ still
        // signal; no output processing, so that what is sent is what shows.
        s.raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
        s.raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | ISTRIP | INPCK);
        s.raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        s.raw.c_cflag = (s.raw.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
        s.raw.c_cc[VMIN] = 1;
        s.raw.c_cc[VTIME] = 0;

        // The colours the program will change, as they are now.
        const SavedPalette palette =
            s.traits.colours == ColourMode::palette ? s.ask_palette() : SavedPalette{};
        s.modes =
            mode_sequences(s.traits, database_string(enter_ca_mode), database_string(exit_ca_mode),
                           database_string(keypad_xmit), database_string(keypad_local),
                           s.utf8 ? std::string_view{} : database_string(ena_acs), palette);
        // A window smaller than the screen is asked for 80 x 25 and given its
        // size back at the end (before anything else, the reverse order).
        s.read_size();
        const ResizeSequences resize = resize_sequences(s.traits, names, s.rows, s.cols);
        s.modes.enter += resize.enter;
        s.modes.leave.insert(0, resize.leave);
        const std::string bel = database_string(bell);
        s.bell_sequence = bel.empty() ? std::string("\a") : bel;
        s.out.reserve(16384);

        if (s.traits.linux_console) {
            s.console_lacks_hebrew = console_font_has_hebrew(STDOUT_FILENO) == false;
            const char* tty = ::ttyname(STDOUT_FILENO);
            s.console_device = console_memory_device(tty != nullptr ? tty : "");
            const int fd = s.console_device.empty()
                               ? -1
                               : ::open(s.console_device.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                std::array<char, 4096> chunk{};
                ssize_t n = 0;
                while ((n = ::read(fd, chunk.data(), chunk.size())) > 0)
                    s.console_screen.insert(s.console_screen.end(), chunk.data(), chunk.data() + n);
                ::close(fd);
            }
        }

        if (s.own_output < 0) s.own_output = open_own_output();
        s.active = true;
        s.take();
        return true;
    } catch (const std::bad_alloc&) {
        why = "out of memory";
        if (s.active) s.give_back(false);
        s.active = false;
        remove_terminal_signals(false);
        return false;
    }
}

void TerminalBackend::end() {
    State& s = *state_;
    if (!s.active) return;
    s.active = false;
    s.give_back(signal_flags().end == 0);
    // The program ends with status 1 right after this: a second hang-up or
    // interrupt arriving meanwhile (a shell passes one on) must not kill it
    // with a signal instead, so the end signals keep setting the flag only.
    remove_terminal_signals(true);
    const bool warn_font = s.traits.linux_console && s.hebrew_shown && s.console_font_refused;
    del_curterm(cur_term);
    if (warn_font) {
        constexpr std::string_view WARNING =
            "orv: the Linux console's font has no Hebrew letters and refused the program's own, "
            "so the Hebrew names were shown in Latin letters; load a font with them for -lh, "
            "e.g. setfont Hebrew-Fixed16 (console-setup-linux).\n";
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, WARNING.data(), WARNING.size());
    }
}

void TerminalBackend::present(const Screen& screen, const VideoAdapter& adapter) {
    if (!state_->active) return;
    state_->draw(screen, adapter);
    pause_ns(STAGE_PAUSE_NS);
}

uint16_t TerminalBackend::read_key(const Screen& screen, const VideoAdapter& adapter) {
    State& s = *state_;
    if (!s.active) throw EndOfRun{1};
    s.draw(screen, adapter);
    SignalFlags& flags = signal_flags();
    for (;;) {
        if (flags.end != 0) throw EndOfRun{1};
        if (flags.stop != 0) {
            flags.stop = 0;
            s.suspend();
            s.draw(screen, adapter);
            continue;
        }
        if (flags.resumed != 0) {
            // Resumed after a stop that was not ours (SIGSTOP): the terminal
            // may be in any mode and show anything now. In the background
            // (bg) it is the shell's until fg brings the program back.
            flags.resumed = 0;
            if (in_foreground()) {
                s.take();
                s.draw(screen, adapter);
            } else if (s.taken) {
                s.give_back(false);
            }
            continue;
        }
        if (flags.resized != 0) {
            s.draw(screen, adapter);
            continue;
        }
        if (!s.taken && in_foreground()) {
            // Brought to the foreground (fg): the terminal is ours again.
            s.take();
            s.draw(screen, adapter);
            continue;
        }
        if (s.input->empty() && !s.fill_input(KEY_POLL_MS)) continue;
        const uint16_t word = s.next_key();
        if (s.rows_shown == VIEW_ROWS && !s.notice_shown &&
            (word == KeyWord::PAGE_DOWN || word == KeyWord::PAGE_UP)) {
            // The view moves; the program sees no key.
            s.view_top = word == KeyWord::PAGE_DOWN ? SCREEN_ROWS - VIEW_ROWS : 0;
            s.draw(screen, adapter);
            continue;
        }
        if (s.notice_shown) {
            // Keys typed blind while the size notice stands are dropped, but
            // the exit key ends the run there as everywhere.
            if (word == KeyWord::F10) throw EndOfRun{1};
            continue;
        }
        return word;
    }
}

bool TerminalBackend::keeps_key(uint16_t word) const {
    if (word == KeyWord::F1) return state_->traits.keeps_f1;
    if (word == KeyWord::F10) return state_->traits.keeps_f10;
    return false;
}

void TerminalBackend::tone(int16_t, int16_t) {
    if (state_->active) state_->send(state_->bell_sequence);
}

LocalDate TerminalBackend::local_date() {
    return saturated_local_date(local_today());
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
