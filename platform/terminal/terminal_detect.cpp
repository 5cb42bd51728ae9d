#include "platform/terminal/terminal_detect.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/screen.h"

namespace orv {

namespace {

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

bool is_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// VTE and mlterm reorder right-to-left text by default; the screen already
// holds it in visual order.
constexpr std::string_view VTE_BIDI_OFF = "\x1b[8l";
constexpr std::string_view VTE_BIDI_ON = "\x1b[8h";
constexpr std::string_view MLTERM_BIDI_OFF = "\x1b]5379;use_ctl=false\a";
constexpr std::string_view MLTERM_BIDI_ON = "\x1b]5379;use_ctl=true\a";
constexpr std::string_view KONSOLE_BIDI_OFF = "\x1b]50;BidiRenderingEnabled=false\a";
constexpr std::string_view KONSOLE_BIDI_ON = "\x1b]50;BidiRenderingEnabled=true\a";
// xterm's metaSendsEscape, saved first and restored at the end, so that
// Alt+digit arrives as Esc and the digit whatever the user's setting.
constexpr std::string_view XTERM_META_ESC = "\x1b[?1036s\x1b[?1036h";
constexpr std::string_view XTERM_META_BACK = "\x1b[?1036r";

// OSC 4 for the sixteen standard colours: each set to the VGA shade of the
// PC colour it stands for (standard colour 1 is red, PC colour 1 blue).
std::string vga_palette() {
    constexpr std::string_view HEX = "0123456789abcdef";
    std::string out;
    for (int ansi = 0; ansi < 16; ++ansi) {
        const auto pc =
            static_cast<std::size_t>(swap_red_blue(static_cast<uint8_t>(ansi & 7)) | (ansi & 8));
        const Rgb c = VGA_PALETTE[pc];
        out += "\x1b]4;" + std::to_string(ansi) + ";rgb:";
        const std::array<uint8_t, 3> parts = {c.r, c.g, c.b};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) out += '/';
            out += HEX[parts[i] >> 4];
            out += HEX[parts[i] & 15];
        }
        out += '\a';
    }
    return out;
}

// `seq` in tmux's passthrough form: ESC P tmux ; with every ESC doubled,
// ended by ESC \.
std::string tmux_passthrough(std::string_view seq) {
    std::string out = "\x1bPtmux;";
    for (char c : seq) {
        if (c == '\x1b') out += '\x1b';
        out += c;
    }
    out += "\x1b\\";
    return out;
}

}  // namespace

TerminalNames read_terminal_names() {
    TerminalNames n;
    n.term = variable("TERM");
    n.colorterm = variable("COLORTERM");
    n.vte = is_set("VTE_VERSION");
    n.konsole = is_set("KONSOLE_VERSION");
    n.mlterm = is_set("MLTERM");
    n.xterm = is_set("XTERM_VERSION");
    n.tmux = is_set("TMUX");
    n.screen = is_set("STY");
    n.tilix = is_set("TILIX_ID");
    n.terminator = is_set("TERMINATOR_UUID");
    n.gnome_terminal = is_set("GNOME_TERMINAL_SCREEN");
    n.kitty = is_set("KITTY_WINDOW_ID");
    return n;
}

TerminalTraits terminal_traits(const TerminalNames& names, int colours, bool rgb_flag) {
    TerminalTraits t;
    const std::string term = names.term.value_or("");
    // GNU screen passes COLORTERM on from the terminal around it but drops
    // direct-colour SGRs (tmux turns them into what the outer terminal
    // shows), so inside screen only its own entry counts.
    const bool gnu_screen = names.screen || (term.starts_with("screen") && !names.tmux);
    t.colours = choose_colour_mode(colours, rgb_flag,
                                   gnu_screen ? std::string() : names.colorterm.value_or(""));
    t.linux_console = term == "linux" || term.starts_with("linux-");
    const bool multiplexed =
        names.tmux || names.screen || term.starts_with("tmux") || term.starts_with("screen");
    t.vte_bidi = true;
    t.mlterm_bidi = names.mlterm && !multiplexed;
    t.konsole_bidi = names.konsole && !multiplexed;
    // Konsole's OSC 50 is not passed through: were the session attached
    // from xterm later, it would name xterm's font.
    t.tmux_vte_bidi = names.tmux && names.vte;
    t.tmux_mlterm_bidi = names.tmux && names.mlterm;
    // xterm and mlterm save and restore metaSendsEscape.
    t.xterm_meta = (names.xterm || names.mlterm) && !multiplexed;
    // Both say fewer colours than they show (TERM=xterm and TERM=mlterm have
    // 8): xterm shows direct colour exactly, mlterm snaps it to its 256
    // colours but takes a new palette exactly.
    if (names.xterm && !multiplexed && t.colours != ColourMode::none)
        t.colours = ColourMode::direct;
    if (names.mlterm && !multiplexed && t.colours != ColourMode::none)
        t.colours = ColourMode::palette;
    // rxvt-unicode and st show direct colour exactly, but neither their
    // entries (rxvt-unicode-256color, st-256color) nor their environment
    // say so; their TERM names them wherever they run, ssh included.
    const bool direct_by_name =
        term.starts_with("rxvt-unicode") || term == "st" || term.starts_with("st-");
    if (direct_by_name && !multiplexed && t.colours != ColourMode::none)
        t.colours = ColourMode::direct;
    t.clear_before_leave = gnu_screen;
    // Measured with each terminal's defaults: Terminator sends nothing for
    // F1 and GNOME Terminal opens its menu on F10; Tilix sends nothing for
    // Alt+digit (it switches sessions with them). Inside a multiplexer these
    // variables are those of the terminal it was started from, which is
    // still the one whose keys arrive.
    t.keeps_f1 = names.terminator;
    t.keeps_f10 = names.gnome_terminal;
    t.keeps_alt_digits = names.tilix;
    // kitty shapes what it shows whoever drew the cells, tmux and screen
    // included.
    t.kitty_runs = names.kitty || term == "xterm-kitty";
    return t;
}

namespace {

// A cell that ends a run kitty shapes: a blank, or line drawing and block
// characters (code page bytes 0xB0..0xDF), which kitty draws itself.
bool ends_run(uint8_t ch) {
    return ch == ' ' || ch == 0x00 || ch == 0xFF || (ch >= 0xB0 && ch <= 0xDF);
}

bool is_hebrew(uint8_t ch) {
    return ch >= 0x80 && ch <= 0x9A;
}

bool is_latin(uint8_t ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

}  // namespace

void order_for_kitty(Screen& screen, CodePage cp) {
    if (cp != CodePage::cp862) return;
    for (int16_t row = 0; row < SCREEN_ROWS; ++row) {
        int16_t col = 0;
        while (col < SCREEN_COLS) {
            if (ends_run(screen.at(row, col).ch)) {
                ++col;
                continue;
            }
            int16_t end = col;
            while (end < SCREEN_COLS && !ends_run(screen.at(row, end).ch)) ++end;
            // The run's direction is that of its first letter.
            bool hebrew = false;
            for (int16_t c = col; c < end; ++c) {
                const uint8_t ch = screen.at(row, c).ch;
                if (is_hebrew(ch) || is_latin(ch)) {
                    hebrew = is_hebrew(ch);
                    break;
                }
            }
            if (hebrew) {
                for (int16_t a = col, b = static_cast<int16_t>(end - 1); a < b; ++a, --b)
                    std::swap(screen.at(row, a).ch, screen.at(row, b).ch);
            }
            col = end;
        }
    }
}

std::string_view menu_key_name(const TerminalTraits& traits) {
    return traits.keeps_f1 ? "Alt+1" : "F1";
}

std::string_view exit_key_name(const TerminalTraits& traits) {
    return traits.keeps_f10 ? "Alt+0" : "F10";
}

std::string size_notice(const TerminalTraits& traits, int rows) {
    std::string keys;
    if (traits.keeps_f10)
        keys = "Alt+0";
    else if (traits.keeps_alt_digits)
        keys = "F10";
    else
        keys = "F10 (or Alt+0)";
    return "Orvanel needs at least 80 x " + std::to_string(rows) +
           ": please enlarge the terminal, or press " + keys + " to quit.";
}

ResizeSequences resize_sequences(const TerminalTraits& traits, const TerminalNames& names, int rows,
                                 int cols) {
    ResizeSequences r;
    const std::string term = names.term.value_or("");
    const bool multiplexed =
        names.tmux || names.screen || term.starts_with("tmux") || term.starts_with("screen");
    if (multiplexed || traits.linux_console || rows <= 0 || cols <= 0) return r;
    if (rows >= SCREEN_ROWS && cols >= SCREEN_COLS) return r;
    const int want_rows = rows < SCREEN_ROWS ? SCREEN_ROWS : rows;
    const int want_cols = cols < SCREEN_COLS ? SCREEN_COLS : cols;
    // XTWINOPS 8: the text area's size in characters. A terminal that does
    // not take it ignores it.
    r.enter = "\x1b[8;" + std::to_string(want_rows) + ";" + std::to_string(want_cols) + "t";
    r.leave = "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t";
    return r;
}

std::string shown_terminal_name(std::string_view term) {
    // Enough to recognise a name by; the rest is counted.
    constexpr std::size_t SHOWN = 40;
    constexpr std::string_view HEX = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < term.size() && i < SHOWN; ++i) {
        const auto c = static_cast<unsigned char>(term[i]);
        switch (c) {
            case '\x1b':
                out += "\\e";
                break;
            case '\a':
                out += "\\a";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (c < 0x20 || c >= 0x7F) {
                    out += "\\x";
                    out += HEX[c >> 4];
                    out += HEX[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    if (term.size() > SHOWN) out += "... (" + std::to_string(term.size()) + " characters)";
    return out;
}

std::string setup_failure(const std::optional<std::string>& term, int error) {
    if (!term.has_value() || term->empty())
        return "TERM is not set, so the terminal's type is unknown";
    const std::string name = shown_terminal_name(*term);
    if (term->size() > MAX_TERMINAL_NAME)
        return "the terminal type is unknown: TERM=" + name +
               " is longer than any name in the terminal database";
    if (error == -1) return "the terminal database cannot be found (TERM=" + name + ")";
    return "the terminal type is unknown: TERM=" + name + " is not in the terminal database";
}

std::string console_memory_device(std::string_view tty) {
    constexpr std::string_view PREFIX = "/dev/tty";
    if (!tty.starts_with(PREFIX)) return {};
    const std::string_view number = tty.substr(PREFIX.size());
    if (number.empty() || number.size() > 2 || number == "0") return {};
    for (char c : number) {
        if (c < '0' || c > '9') return {};
    }
    return "/dev/vcsa" + std::string(number);
}

std::optional<bool> console_font_has_hebrew(int fd) {
    unimapdesc desc{};
    desc.entry_ct = 0;
    desc.entries = nullptr;
    // The first call says how many entries the map has.
    if (::ioctl(fd, GIO_UNIMAP, &desc) != 0 && errno != ENOMEM) return std::nullopt;
    if (desc.entry_ct == 0) return false;
    std::vector<unipair> pairs(desc.entry_ct);
    desc.entries = pairs.data();
    if (::ioctl(fd, GIO_UNIMAP, &desc) != 0) return std::nullopt;
    constexpr unsigned FIRST = 0x05D0;
    constexpr unsigned LAST = 0x05EA;
    std::vector<bool> found(LAST - FIRST + 1, false);
    for (std::size_t i = 0; i < desc.entry_ct && i < pairs.size(); ++i) {
        const unsigned u = pairs[i].unicode;
        if (u >= FIRST && u <= LAST) found[u - FIRST] = true;
    }
    for (bool f : found) {
        if (!f) return false;
    }
    return true;
}

std::string palette_query() {
    std::string q;
    for (int i = 0; i < 16; ++i) q += "\x1b]4;" + std::to_string(i) + ";?\a";
    q += "\x1b[c";
    return q;
}

namespace {

// The length of the device attributes reply ESC [ ? digits and ; c at the
// start of `s`; 0 when `s` does not start with one.
std::size_t attributes_reply(std::string_view s) {
    if (!s.starts_with("\x1b[?")) return 0;
    for (std::size_t i = 3; i < s.size(); ++i) {
        const char c = s[i];
        if (c == 'c') return i + 1;
        if ((c < '0' || c > '9') && c != ';') return 0;
    }
    return 0;
}

}  // namespace

bool palette_answers_complete(std::string_view answers) {
    for (std::size_t at = answers.find("\x1b[?"); at != std::string_view::npos;
         at = answers.find("\x1b[?", at + 1)) {
        if (attributes_reply(answers.substr(at)) != 0) return true;
    }
    return false;
}

SavedPalette parse_palette_answers(std::string_view answers, std::string& rest) {
    SavedPalette palette;
    std::size_t i = 0;
    while (i < answers.size()) {
        const std::string_view here = answers.substr(i);
        if (const std::size_t n = attributes_reply(here); n != 0) {
            i += n;
            continue;
        }
        if (here.starts_with("\x1b]4;")) {
            // ESC ] 4 ; index ; colour, ended by BEL or ESC backslash.
            const std::size_t bel = here.find('\a');
            const std::size_t st = here.find("\x1b\\");
            const std::size_t end = std::min(bel, st);
            if (end != std::string_view::npos) {
                const std::string_view body = here.substr(4, end - 4);
                const std::size_t semi = body.find(';');
                int index = -1;
                if (semi != std::string_view::npos && semi >= 1 && semi <= 2) {
                    index = 0;
                    for (char c : body.substr(0, semi)) {
                        if (c < '0' || c > '9') {
                            index = -1;
                            break;
                        }
                        index = index * 10 + (c - '0');
                    }
                }
                const std::string_view colour =
                    semi == std::string_view::npos ? std::string_view{} : body.substr(semi + 1);
                // Only a colour spelt with letters, digits, ':' and '/' is
                // sent back, so that no answer can carry a control byte.
                bool plain = !colour.empty() && colour.size() < 40;
                for (char c : colour) {
                    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                                    (c >= 'A' && c <= 'Z') || c == ':' || c == '/' || c == '#';
                    plain = plain && ok;
                }
                if (index >= 0 && index < 16 && plain)
                    palette[static_cast<std::size_t>(index)] = std::string(colour);
                i += end + (end == bel ? 1 : 2);
                continue;
            }
        }
        rest += answers[i];
        ++i;
    }
    return palette;
}

ModeSequences mode_sequences(const TerminalTraits& traits, std::string_view smcup,
                             std::string_view rmcup, std::string_view smkx, std::string_view rmkx,
                             std::string_view enacs, const SavedPalette& palette_before) {
    ModeSequences m;
    // Taken in this order, given back in the reverse one.
    if (traits.vte_bidi) m.enter += VTE_BIDI_OFF;
    if (traits.tmux_vte_bidi) m.enter += tmux_passthrough(VTE_BIDI_OFF);
    if (traits.tmux_mlterm_bidi) m.enter += tmux_passthrough(MLTERM_BIDI_OFF);
    if (traits.mlterm_bidi) m.enter += MLTERM_BIDI_OFF;
    if (traits.konsole_bidi) m.enter += KONSOLE_BIDI_OFF;
    if (traits.xterm_meta) m.enter += XTERM_META_ESC;
    m.enter += smcup;
    m.enter += smkx;
    m.enter += enacs;
    if (traits.colours == ColourMode::palette) m.enter += vga_palette();

    // Each entry set back to the colour it had, which a reset does not
    // always give (mlterm resets its bright black to #7F7F7F though it
    // starts with #505050); an entry not known is reset by its index, since
    // a bare OSC 104 is broken in mlterm.
    if (traits.colours == ColourMode::palette) {
        for (std::size_t i = 0; i < palette_before.size(); ++i) {
            if (palette_before[i].empty())
                m.leave += "\x1b]104;" + std::to_string(i) + "\a";
            else
                m.leave += "\x1b]4;" + std::to_string(i) + ";" + palette_before[i] + "\a";
        }
    }
    // tmux drops what a pane writes between leaving the alternate screen and
    // the full redraw that follows, a passthrough included: the outer
    // terminal's switches go back while the pane is still on the alternate
    // screen.
    if (traits.tmux_mlterm_bidi) m.leave += tmux_passthrough(MLTERM_BIDI_ON);
    if (traits.tmux_vte_bidi) m.leave += tmux_passthrough(VTE_BIDI_ON);
    m.leave += rmkx;
    m.leave += rmcup;
    if (traits.xterm_meta) m.leave += XTERM_META_BACK;
    if (traits.konsole_bidi) m.leave += KONSOLE_BIDI_ON;
    if (traits.mlterm_bidi) m.leave += MLTERM_BIDI_ON;
    if (traits.vte_bidi) m.leave += VTE_BIDI_ON;
    return m;
}

}  // namespace orv
