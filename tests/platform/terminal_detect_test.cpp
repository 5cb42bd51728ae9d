/*
 * Checks how the terminal's kind is worked out and what is sent to it as a result. Environment
 * facts gathered in TerminalNames, with a colour count, become TerminalTraits; from these come the
 * strings that set the terminal up and put it back, the resize request and the key names shown to
 * the user. Strings sent on leaving must undo those sent on entering, in reverse order. Further
 * tests cover set-up error messages, Linux console devices, saved palette answers and the
 * reordering of Hebrew words for kitty.
 */
#include "platform/terminal/terminal_detect.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>

namespace orv {
namespace {

// Sets TERM alone; a test then switches on just the facts it is about, so the rest keep
// TerminalNames' defaults.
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
    // Neither the screen nor the tmux flag is set here, so TERM alone has to reveal the
    // multiplexer.
    TerminalNames xterm_in_screen = named("screen-256color");
    xterm_in_screen.xterm = true;

    const TerminalTraits k = terminal_traits(konsole, 256, false);
    // Konsole counts as taking the VTE bidi switch as well as its own, which is why both appear in
    // its enter string further down.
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
    // The same count of 8 as the console above: the name decides, not the number of colours.
    EXPECT_FALSE(terminal_traits(named("xterm"), 8, false).linux_console);

    TerminalNames truecolour = named("xterm-256color");
    truecolour.colorterm = "truecolor";
    // COLORTERM lifts a 256-colour entry to direct colour; the same TERM without it stays indexed.
    EXPECT_EQ(terminal_traits(truecolour, 256, false).colours, ColourMode::direct);
    EXPECT_EQ(terminal_traits(named("xterm-256color"), 256, false).colours, ColourMode::indexed);
    // COLORTERM passed on into GNU screen, which drops direct colour; tmux
    // takes it.
    TerminalNames in_screen = named("screen");
    in_screen.colorterm = "truecolor";
    in_screen.screen = true;
    // With COLORTERM ignored, the database count decides: 8 gives eight and 256 gives indexed.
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
    // The plain switch goes to tmux itself, then the wrapped copies to the terminal outside.
    // Inside the wrapper each ESC is doubled, so ESC [8l travels as ESC ESC [8l between ESC Ptmux;
    // and ESC \. The exact match also shows that mlterm's palette is not sent through tmux.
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
    // Entries follow the ANSI order, where 1 is red and 4 is blue; VGA attributes number these two
    // the other way round.
    EXPECT_NE(m.enter.find("\x1b]4;0;rgb:00/00/00\a\x1b]4;1;rgb:aa/00/00\a"), std::string::npos);
    EXPECT_NE(m.enter.find("\x1b]4;4;rgb:00/00/aa\a"), std::string::npos) << "blue";
    EXPECT_NE(m.enter.find("\x1b]4;11;rgb:ff/ff/55\a"), std::string::npos) << "yellow";
    // One reset is 8 characters, so 16 cover entries 0 and 1. They open the leave string because
    // the palette is the first thing given back.
    EXPECT_EQ(m.leave.substr(0, 16), "\x1b]104;0\a\x1b]104;1\a");
    EXPECT_NE(m.leave.find("\x1b]104;15\a"), std::string::npos);
}

// Taken in one order, given back in the reverse one, the bidi mode last.
TEST(TerminalDetect, ModesGivenBackInReverseOrder) {
    TerminalNames n = named("xterm-256color");
    n.xterm = true;
    n.mlterm = true;
    // Marker strings stand in for the database's capabilities, so that their places in the result
    // can be read off.
    const ModeSequences m = mode_sequences(terminal_traits(n, 256, false), "<smcup>", "<rmcup>",
                                           "<smkx>", "<rmkx>", "");
    // Whatever comes before <rmkx> is set aside, so this test checks the order of the modes
    // without depending on the palette part. The 6 in the next check is the length of "<smkx>".
    const std::string palette_off = m.leave.substr(0, m.leave.find("<rmkx>"));
    EXPECT_EQ(m.enter.substr(0, m.enter.find("<smkx>") + 6),
              "\x1b[8l\x1b]5379;use_ctl=false\a\x1b[?1036s\x1b[?1036h<smcup><smkx>");
    // Mode 1036 is saved with s before being set with h, and r restores the saved value, so a
    // user's own setting survives the run.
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
    // An empty TERM is treated like an unset one.
    EXPECT_EQ(setup_failure(std::string(), 0),
              "TERM is not set, so the terminal's type is unknown");
    // The second argument is the error code from the terminal library's set-up: 0 blames the name,
    // -1 the database.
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
    // The length of 7 keeps the NUL in the string. 0x9B is escaped because some terminals take it
    // as a one-byte ESC [, and the backslash is doubled so that it cannot be mistaken for the
    // start of an escape.
    EXPECT_EQ(shown_terminal_name(std::string("a\0b\x7f\x9b\\\n", 7)), "a\\x00b\\x7f\\x9b\\\\\\n");
    EXPECT_EQ(shown_terminal_name(std::string(41, 'x')),
              std::string(40, 'x') + "... (41 characters)");
}

TEST(TerminalDetect, ConsoleMemoryDevice) {
    EXPECT_EQ(console_memory_device("/dev/tty3"), "/dev/vcsa3");
    EXPECT_EQ(console_memory_device("/dev/tty12"), "/dev/vcsa12");
    // An empty result means there is no such device. /dev/tty0 stands for whichever console is in
    // front, so it names no fixed one, and three digits are refused as well.
    for (const char* other :
         {"/dev/pts/3", "/dev/tty", "/dev/tty0", "/dev/ttyS0", "", "/dev/tty123"})
        EXPECT_EQ(console_memory_device(other), "") << other;
}

// Not a console (a pipe here): the font cannot be asked, which is not "no
// Hebrew".
TEST(TerminalDetect, FontOfSomethingThatIsNoConsoleIsUnknown) {
    std::array<int, 2> fds{};
    ASSERT_EQ(::pipe(fds.data()), 0);
    // EXPECT rather than ASSERT, so that both ends of the pipe are closed even when the check
    // fails.
    EXPECT_EQ(console_font_has_hebrew(fds[1]), std::nullopt);
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(TerminalDetect, DirectColourByTheTerminalsName) {
    // rxvt-unicode and st say 256 colours and nothing else, yet show direct
    // colour exactly; inside a multiplexer their TERM is not theirs.
    struct Case {
        const char* term;
        bool tmux;
        ColourMode want;
    };
    // "stterm-256color" shows that starting with "st" is not enough: the name must be st itself or
    // go on with a hyphen.
    const std::array<Case, 6> cases = {{
        {"rxvt-unicode-256color", false, ColourMode::direct},
        {"st-256color", false, ColourMode::direct},
        {"st", false, ColourMode::direct},
        {"stterm-256color", false, ColourMode::indexed},
        {"xterm-256color", false, ColourMode::indexed},
        {"rxvt-unicode-256color", true, ColourMode::indexed},
    }};
    for (const Case& c : cases) {
        TerminalNames n = named(c.term);
        n.tmux = c.tmux;
        EXPECT_EQ(terminal_traits(n, 256, false).colours, c.want) << c.term;
    }
    // A count of -1, the library's answer for a capability the entry lacks, outranks the match on
    // the name.
    EXPECT_EQ(terminal_traits(named("st-mono"), -1, false).colours, ColourMode::none);
}

TEST(TerminalDetect, KeysTheTerminalKeepsAreNotNamed) {
    TerminalNames gnome = named("xterm-256color");
    gnome.gnome_terminal = true;
    TerminalNames terminator = named("xterm-256color");
    terminator.terminator = true;
    TerminalNames tilix = named("xterm-256color");
    tilix.tilix = true;
    const TerminalTraits g = terminal_traits(gnome, 256, false);
    const TerminalTraits t = terminal_traits(terminator, 256, false);
    const TerminalTraits x = terminal_traits(tilix, 256, false);
    const TerminalTraits plain = terminal_traits(named("xterm-256color"), 256, false);
    // GNOME Terminal is taken to keep F10, Terminator F1 and Tilix the Alt+digit keys; each text
    // must offer a key that still reaches the program.
    EXPECT_EQ(exit_key_name(g), "Alt+0");
    EXPECT_EQ(menu_key_name(g), "F1");
    EXPECT_EQ(menu_key_name(t), "Alt+1");
    EXPECT_EQ(exit_key_name(t), "F10");
    EXPECT_EQ(menu_key_name(x), "F1");
    EXPECT_EQ(exit_key_name(plain), "F10");
    EXPECT_NE(size_notice(g, 23).find("press Alt+0 to quit"), std::string::npos);
    EXPECT_EQ(size_notice(g, 23).find("F10"), std::string::npos);
    EXPECT_NE(size_notice(x, 23).find("press F10 to quit"), std::string::npos);
    EXPECT_EQ(size_notice(x, 23).find("Alt"), std::string::npos);
    // The second argument is the number of rows, shown after the fixed 80 columns. With no key
    // taken, both ways to quit are named.
    EXPECT_NE(size_notice(plain, 23).find("80 x 23"), std::string::npos);
    EXPECT_NE(size_notice(plain, 23).find("F10 (or Alt+0)"), std::string::npos);
}

TEST(TerminalDetect, ScreenIsClearedBeforeItIsGivenBack) {
    // Here TERM is not plain "screen", so the flag is set; the next check has the name and no
    // flag. Either is enough.
    TerminalNames by_sty = named("screen.xterm-256color");
    by_sty.screen = true;
    EXPECT_TRUE(terminal_traits(by_sty, 256, false).clear_before_leave);
    EXPECT_TRUE(terminal_traits(named("screen"), 8, false).clear_before_leave);
    TerminalNames tmux = named("screen-256color");
    tmux.tmux = true;  // tmux with its older TERM keeps an alternate screen
    EXPECT_FALSE(terminal_traits(tmux, 256, false).clear_before_leave);
    EXPECT_FALSE(terminal_traits(named("xterm-256color"), 256, false).clear_before_leave);
}

TEST(TerminalDetect, ResizeAsksFor80By25AndGivesTheSizeBack) {
    const TerminalNames x = named("xterm-kitty");
    const TerminalTraits t = terminal_traits(x, 256, true);
    // Rows come before columns, in the arguments and in the sequence. Each is raised to its
    // minimum on its own: 20 by 71 asks for 25 by 80, and leaving restores 20 by 71.
    const ResizeSequences small = resize_sequences(t, x, 20, 71);
    EXPECT_EQ(small.enter, "\x1b[8;25;80t");
    EXPECT_EQ(small.leave, "\x1b[8;20;71t");
    // A wide but short window keeps its width.
    EXPECT_EQ(resize_sequences(t, x, 15, 120).enter, "\x1b[8;25;120t");
    // A window already large enough is left alone, so there is nothing to give back either.
    EXPECT_TRUE(resize_sequences(t, x, 25, 80).enter.empty());
    EXPECT_TRUE(resize_sequences(t, x, 40, 100).leave.empty());
    TerminalNames pane = named("tmux-256color");
    pane.tmux = true;
    // 23 rows are too few, yet nothing is asked for inside tmux, nor on the Linux console below.
    EXPECT_TRUE(resize_sequences(terminal_traits(pane, 256, false), pane, 23, 80).enter.empty());
    const TerminalNames console = named("linux");
    EXPECT_TRUE(
        resize_sequences(terminal_traits(console, 8, false), console, 20, 60).enter.empty());
}

TEST(TerminalDetect, PaletteAnswersAreKeptAndSentBack) {
    // mlterm's answers, BEL- and ST-ended, a key typed ahead between them,
    // and the device attributes reply that ends them.
    const std::string answers =
        "\x1b]4;0;rgb:0000/0000/0000\a"
        "x"
        "\x1b]4;8;rgb:5050/5050/5050\x1b\\"
        "\x1b]4;15;rgb:ffff/ffff/ffff\a"
        "\x1b]4;3;rgb:12\x07"
        "\x1b]4;99;rgb:1/2/3\a"
        "\x1b[?63;1;2c"
        "\x1bOP";
    EXPECT_TRUE(palette_answers_complete(answers));
    // The first 40 characters end inside the second answer, before the device attributes reply
    // that marks the end.
    EXPECT_FALSE(palette_answers_complete(answers.substr(0, 40)));
    std::string rest;
    const SavedPalette p = parse_palette_answers(answers, rest);
    EXPECT_EQ(p[0], "rgb:0000/0000/0000");
    EXPECT_EQ(p[8], "rgb:5050/5050/5050");
    EXPECT_EQ(p[15], "rgb:ffff/ffff/ffff");
    // The value is kept as it came, without a check that it is a full colour.
    EXPECT_EQ(p[3], "rgb:12");
    EXPECT_TRUE(p[1].empty());
    // Typed keys survive in order, from between the answers and from after the final reply. The
    // answer for entry 99 is out of range and is dropped, not passed on as typing.
    EXPECT_EQ(rest, "x\x1bOP");

    // An answer carrying a control byte is not sent back.
    std::string rest2;
    // Saved answers are written back to the terminal on leaving, so an embedded ESC [2J would act
    // as a command there; the entry stays empty instead.
    EXPECT_TRUE(parse_palette_answers("\x1b]4;2;rgb:1\x1b[2J/2/3\a", rest2)[2].empty());

    TerminalNames n = named("mlterm");
    n.mlterm = true;
    const ModeSequences m = mode_sequences(terminal_traits(n, 8, false), "", "", "", "", "", p);
    // Entry 8 was answered, so its old value is set again and no reset is sent for it. Entry 1 was
    // not, so it falls back to the reset by index.
    EXPECT_NE(m.leave.find("\x1b]4;8;rgb:5050/5050/5050\a"), std::string::npos);
    EXPECT_NE(m.leave.find("\x1b]104;1\a"), std::string::npos);
    EXPECT_EQ(m.leave.find("\x1b]104;8\a"), std::string::npos);
}

TEST(TerminalDetect, KittyWordsAreSentReversed) {
    // Row 0 as cp862 bytes: a Hebrew word (alef bet gimel), a word that
    // starts with a digit and then Hebrew letters with a quote, a Latin
    // word with a Hebrew letter, a Hebrew word between line-drawing bars.
    Screen s;
    const std::string row = "\x80\x81\x82 1\x83\"\x84 a\x85 \xb3\x86\x87\xb3";
    for (std::size_t i = 0; i < row.size(); ++i)
        s.at(0, static_cast<int16_t>(i)).ch = static_cast<uint8_t>(row[i]);
    Screen english = s;
    // In cp437 these bytes are not Hebrew, so the screen must come back unchanged.
    order_for_kitty(english, CodePage::cp437);
    EXPECT_EQ(english, s);
    order_for_kitty(s, CodePage::cp862);
    std::string got;
    for (std::size_t i = 0; i < row.size(); ++i)
        got += static_cast<char>(s.at(0, static_cast<int16_t>(i)).ch);
    // A word with Hebrew and no Latin letter is reversed whole, digit and quote included; "a" with
    // a Hebrew letter stays, and the bars bound a word without moving. The literal is split before
    // the 1 because \x831 would be read as one hex escape.
    EXPECT_EQ(got,
              "\x82\x81\x80 \x84\"\x83"
              "1 a\x85 \xb3\x87\x86\xb3");
    TerminalNames k = named("xterm-kitty");
    EXPECT_TRUE(terminal_traits(k, 256, true).kitty_runs);
    // The third argument is true here too, so it is not what turns the reordering on.
    EXPECT_FALSE(terminal_traits(named("xterm-256color"), 256, true).kitty_runs);
}

}  // namespace
}  // namespace orv
