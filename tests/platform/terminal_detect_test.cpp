#include "platform/terminal/terminal_detect.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>

namespace orv {
namespace {

TerminalNames named(const char* term) {
    TerminalNames n;
    n.term = term;
    return n;
}

TEST(TerminalDetect, TraitsByTheTerminalsOwnVariables) {
    TerminalNames konsole = named("xterm-256color");
    konsole.konsole = true;
    TerminalNames mlterm = named("xterm");
    mlterm.mlterm = true;
    TerminalNames xterm = named("xterm-256color");
    xterm.xterm = true;
    TerminalNames konsole_in_tmux = named("tmux-256color");
    konsole_in_tmux.konsole = true;
    konsole_in_tmux.tmux = true;
    TerminalNames xterm_in_screen = named("screen-256color");
    xterm_in_screen.xterm = true;

    const TerminalTraits k = terminal_traits(konsole, 256, false);
    EXPECT_TRUE(k.konsole_bidi && k.vte_bidi && !k.mlterm_bidi && !k.xterm_meta);
    const TerminalTraits m = terminal_traits(mlterm, 256, false);
    EXPECT_TRUE(m.mlterm_bidi && !m.konsole_bidi);
    const TerminalTraits x = terminal_traits(xterm, 256, false);
    EXPECT_TRUE(x.xterm_meta && !x.konsole_bidi && !x.mlterm_bidi);
    // A multiplexer passes none of a terminal's own sequences on.
    const TerminalTraits kt = terminal_traits(konsole_in_tmux, 256, false);
    EXPECT_FALSE(kt.konsole_bidi || kt.mlterm_bidi || kt.xterm_meta);
    EXPECT_FALSE(terminal_traits(xterm_in_screen, 256, false).xterm_meta);
    EXPECT_TRUE(terminal_traits(named("linux"), 8, false).linux_console);
    EXPECT_FALSE(terminal_traits(named("xterm"), 8, false).linux_console);

    TerminalNames truecolour = named("xterm-256color");
    truecolour.colorterm = "truecolor";
    EXPECT_EQ(terminal_traits(truecolour, 256, false).colours, ColourMode::direct);
    EXPECT_EQ(terminal_traits(named("xterm-256color"), 256, false).colours, ColourMode::indexed);
    // COLORTERM passed on into GNU screen, which drops direct colour; tmux
    // takes it.
    TerminalNames in_screen = named("screen");
    in_screen.colorterm = "truecolor";
    in_screen.screen = true;
    EXPECT_EQ(terminal_traits(in_screen, 8, false).colours, ColourMode::eight);
    in_screen.term = "screen-256color";
    EXPECT_EQ(terminal_traits(in_screen, 256, false).colours, ColourMode::indexed);
    TerminalNames in_tmux = named("tmux-256color");
    in_tmux.colorterm = "truecolor";
    in_tmux.tmux = true;
    EXPECT_EQ(terminal_traits(in_tmux, 256, false).colours, ColourMode::direct);
    EXPECT_EQ(terminal_traits(named("linux"), 8, false).colours, ColourMode::eight);
    // TERM=xterm and TERM=mlterm say 8 colours; both show more.
    EXPECT_EQ(x.colours, ColourMode::direct);
    EXPECT_EQ(terminal_traits(xterm, 8, false).colours, ColourMode::direct);
    EXPECT_EQ(m.colours, ColourMode::palette);
    EXPECT_TRUE(m.xterm_meta);
    EXPECT_EQ(terminal_traits(xterm_in_screen, 256, false).colours, ColourMode::indexed);
}

// Inside tmux, started from a VTE terminal and from mlterm: their switches
// again in tmux's passthrough form; never Konsole's OSC 50.
TEST(TerminalDetect, BidiSwitchesThroughTmux) {
    TerminalNames n = named("tmux-256color");
    n.tmux = true;
    n.vte = true;
    n.mlterm = true;
    n.konsole = true;
    const ModeSequences m = mode_sequences(terminal_traits(n, 256, false), "", "", "", "", "");
    EXPECT_EQ(m.enter,
              "\x1b[8l\x1bPtmux;\x1b\x1b[8l\x1b\\\x1bPtmux;\x1b\x1b]5379;use_ctl=false\a\x1b\\");
    EXPECT_EQ(m.leave,
              "\x1bPtmux;\x1b\x1b]5379;use_ctl=true\a\x1b\\\x1bPtmux;\x1b\x1b[8h\x1b\\\x1b[8h");
}

// mlterm's palette: set to the VGA's at the start, each entry reset by its
// index at the end.
TEST(TerminalDetect, PaletteSetAndReset) {
    TerminalNames n = named("mlterm");
    n.mlterm = true;
    const ModeSequences m = mode_sequences(terminal_traits(n, 8, false), "", "", "", "", "");
    EXPECT_NE(m.enter.find("\x1b]4;0;rgb:00/00/00\a\x1b]4;1;rgb:aa/00/00\a"), std::string::npos);
    EXPECT_NE(m.enter.find("\x1b]4;4;rgb:00/00/aa\a"), std::string::npos) << "blue";
    EXPECT_NE(m.enter.find("\x1b]4;11;rgb:ff/ff/55\a"), std::string::npos) << "yellow";
    EXPECT_EQ(m.leave.substr(0, 16), "\x1b]104;0\a\x1b]104;1\a");
    EXPECT_NE(m.leave.find("\x1b]104;15\a"), std::string::npos);
}

// Taken in one order, given back in the reverse one, the bidi mode last.
TEST(TerminalDetect, ModesGivenBackInReverseOrder) {
    TerminalNames n = named("xterm-256color");
    n.xterm = true;
    n.mlterm = true;
    const ModeSequences m = mode_sequences(terminal_traits(n, 256, false), "<smcup>", "<rmcup>",
                                           "<smkx>", "<rmkx>", "");
    const std::string palette_off = m.leave.substr(0, m.leave.find("<rmkx>"));
    EXPECT_EQ(m.enter.substr(0, m.enter.find("<smkx>") + 6),
              "\x1b[8l\x1b]5379;use_ctl=false\a\x1b[?1036s\x1b[?1036h<smcup><smkx>");
    EXPECT_EQ(m.leave.substr(palette_off.size()),
              "<rmkx><rmcup>\x1b[?1036r\x1b]5379;use_ctl=true\a\x1b[8h");
    TerminalNames k = named("xterm-256color");
    k.konsole = true;
    const ModeSequences km = mode_sequences(terminal_traits(k, 256, false), "", "", "", "", "");
    EXPECT_EQ(km.enter, "\x1b[8l\x1b]50;BidiRenderingEnabled=false\a");
    EXPECT_EQ(km.leave, "\x1b]50;BidiRenderingEnabled=true\a\x1b[8h");
}

// The one line names the real cause, not a TERM that is fine.
TEST(TerminalDetect, SetupFailuresNameTheirCause) {
    EXPECT_EQ(setup_failure(std::nullopt, 0), "TERM is not set, so the terminal's type is unknown");
    EXPECT_EQ(setup_failure(std::string(), 0),
              "TERM is not set, so the terminal's type is unknown");
    EXPECT_EQ(setup_failure(std::string("nosuch"), 0),
              "the terminal type is unknown: TERM=nosuch is not in the terminal database");
    EXPECT_EQ(setup_failure(std::string("xterm"), -1),
              "the terminal database cannot be found (TERM=xterm)");
    // The library says "no database" for a name past its limit.
    EXPECT_EQ(setup_failure(std::string(MAX_TERMINAL_NAME + 1, 'x'), -1),
              "the terminal type is unknown: TERM=" + std::string(40, 'x') +
                  "... (513 "
                  "characters) is longer than any name in the terminal database");
}

// Whatever TERM holds reaches the terminal as printable ASCII.
TEST(TerminalDetect, TerminalNamesAreShownEscaped) {
    EXPECT_EQ(shown_terminal_name("xterm-256color"), "xterm-256color");
    EXPECT_EQ(shown_terminal_name("\x1b]2;x\a\x1b[2J"), "\\e]2;x\\a\\e[2J");
    EXPECT_EQ(shown_terminal_name(std::string("a\0b\x7f\x9b\\\n", 7)), "a\\x00b\\x7f\\x9b\\\\\\n");
    EXPECT_EQ(shown_terminal_name(std::string(41, 'x')),
              std::string(40, 'x') + "... (41 characters)");
}

TEST(TerminalDetect, ConsoleMemoryDevice) {
    EXPECT_EQ(console_memory_device("/dev/tty3"), "/dev/vcsa3");
    EXPECT_EQ(console_memory_device("/dev/tty12"), "/dev/vcsa12");
    for (const char* other :
         {"/dev/pts/3", "/dev/tty", "/dev/tty0", "/dev/ttyS0", "", "/dev/tty123"})
        EXPECT_EQ(console_memory_device(other), "") << other;
}

// Not a console (a pipe here): the font cannot be asked, which is not "no
// Hebrew".
TEST(TerminalDetect, FontOfSomethingThatIsNoConsoleIsUnknown) {
    std::array<int, 2> fds{};
    ASSERT_EQ(::pipe(fds.data()), 0);
    EXPECT_EQ(console_font_has_hebrew(fds[1]), std::nullopt);
    ::close(fds[0]);
    ::close(fds[1]);
}

}  // namespace
}  // namespace orv
