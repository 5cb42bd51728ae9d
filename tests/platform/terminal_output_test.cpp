#include "platform/terminal/terminal_output.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <random>
#include <string>
#include <vector>

#include "platform/code_pages.h"

namespace orv {
namespace {

// xterm-256color's capabilities, as its terminfo entry spells them.
OutputCaps xterm_caps() {
    OutputCaps c;
    c.cup = "\x1b[%i%p1%d;%p2%dH";
    c.hpa = "\x1b[%i%p1%dG";
    c.vpa = "\x1b[%i%p1%dd";
    c.cuf = "\x1b[%p1%dC";
    c.cub = "\x1b[%p1%dD";
    c.cuu = "\x1b[%p1%dA";
    c.cud = "\x1b[%p1%dB";
    c.cuf1 = "\x1b[C";
    c.cub1 = "\b";
    c.cuu1 = "\x1b[A";
    c.cud1 = "\n";
    c.cr = "\r";
    c.home = "\x1b[H";
    c.sgr0 = "\x1b(B\x1b[m";
    c.bold = "\x1b[1m";
    c.blink = "\x1b[5m";
    c.rev = "\x1b[7m";
    c.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    c.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    c.civis = "\x1b[?25l";
    c.cnorm = "\x1b[?12l\x1b[?25h";
    c.smacs = "\x1b(0";
    c.rmacs = "\x1b(B";
    c.clear = "\x1b[H\x1b[2J";
    for (char l : std::string("lkmjqxtuvwn")) c.acs[static_cast<unsigned char>(l)] = l;
    return c;
}

Screen filled(uint8_t ch, uint8_t attr) {
    Screen s;
    for (Cell& c : s.cells) c = Cell{ch, attr};
    s.cursor_row = SCREEN_ROWS;
    s.cursor_col = SCREEN_COLS;
    return s;
}

// A terminal that follows the cursor moves, characters and colour SGRs the
// painter may send, written apart from the painter: what it ends up showing
// is compared with the emulated screen.
struct MiniTerminal {
    struct Shown {
        char32_t ch = ' ';
        int fg = -1;
        int bg = -1;
    };
    std::array<Shown, 25 * 80> grid{};
    int row = 0, col = 0, fg = -1, bg = -1;
    bool cursor_visible = true;

    void feed(const std::string& s) {
        for (std::size_t i = 0; i < s.size();) {
            const auto b = static_cast<unsigned char>(s[i]);
            if (b == 0x1B) {
                i = escape(s, i);
            } else if (b == '\r') {
                col = 0, ++i;
            } else if (b == '\n') {
                ++row, ++i;
            } else if (b == '\b') {
                --col, ++i;
            } else {
                char32_t c = b;
                std::size_t n = 1;
                if (b >= 0xF0)
                    c = b & 7u, n = 4;
                else if (b >= 0xE0)
                    c = b & 15u, n = 3;
                else if (b >= 0xC0)
                    c = b & 31u, n = 2;
                for (std::size_t k = 1; k < n; ++k)
                    c = c << 6 | (static_cast<unsigned char>(s[i + k]) & 63u);
                i += n;
                ASSERT_TRUE(row >= 0 && row < 25 && col >= 0 && col < 80) << row << "," << col;
                grid[static_cast<std::size_t>(row * 80 + col)] = {c, fg, bg};
                if (col < 79)
                    ++col;
                else
                    col = 80;  // waits to wrap: moves must follow
            }
        }
    }
    std::size_t escape(const std::string& s, std::size_t i) {
        if (s[i + 1] == '(') return i + 3;
        EXPECT_EQ(s[i + 1], '[') << "unexpected escape at " << i;
        std::size_t j = i + 2;
        bool privat = s[j] == '?';
        if (privat) ++j;
        std::vector<int> p{0};
        while ((s[j] >= '0' && s[j] <= '9') || s[j] == ';') {
            if (s[j] == ';')
                p.push_back(0);
            else
                p.back() = p.back() * 10 + (s[j] - '0');
            ++j;
        }
        const char f = s[j];
        const int n = p[0] == 0 ? 1 : p[0];
        if (privat) {
            if (p[0] == 25) cursor_visible = f == 'h';
        } else if (f == 'H') {
            row = n - 1, col = (p.size() > 1 && p[1] ? p[1] : 1) - 1;
        } else if (f == 'G') {
            col = n - 1;
        } else if (f == 'd') {
            row = n - 1;
        } else if (f == 'C') {
            col += n;
        } else if (f == 'D') {
            col -= n;
        } else if (f == 'A') {
            row -= n;
        } else if (f == 'B') {
            row += n;
        } else if (f == 'J') {
            grid.fill(Shown{});
        } else if (f == 'm') {
            for (std::size_t k = 0; k < p.size(); ++k) {
                if (p[k] == 0)
                    fg = bg = -1;
                else if (p[k] == 38)
                    fg = p[k + 2], k += 2;
                else if (p[k] == 48)
                    bg = p[k + 2], k += 2;
                else if (p[k] >= 30 && p[k] <= 37)
                    fg = p[k] - 30;
                else if (p[k] >= 40 && p[k] <= 47)
                    bg = p[k] - 40;
                else if (p[k] >= 90 && p[k] <= 97)
                    fg = p[k] - 90 + 8;
            }
        }
        return j + 1;
    }
};

void expect_shows(const MiniTerminal& t, const Screen& s, ColourMode mode, int rows,
                  const std::string& what) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 80; ++c) {
            const Cell& cell = s.at(static_cast<int16_t>(r), static_cast<int16_t>(c));
            const MiniTerminal::Shown& shown = t.grid[static_cast<std::size_t>(r * 80 + c)];
            const CellStyle style = cell_style(cell.attr, mode);
            ASSERT_EQ(shown.ch, code_page_char(CodePage::cp437, cell.ch))
                << what << " at " << r << "," << c;
            ASSERT_EQ(shown.fg, style.fg) << what << " fg at " << r << "," << c;
            ASSERT_EQ(shown.bg, style.bg) << what << " bg at " << r << "," << c;
        }
    }
}

// Random screens and random changes to them: after each paint the terminal
// shows the screen exactly, whichever moves and styles were chosen.
TEST(ScreenPainter, EveryDiffLandsWhereItBelongs) {
    for (ColourMode mode : {ColourMode::indexed, ColourMode::sixteen}) {
        ScreenPainter painter(xterm_caps(), mode, true);
        MiniTerminal term;
        std::mt19937 rng(7);
        Screen s = filled(' ', 0x17);
        std::string out;
        painter.clear(out);
        constexpr std::array<uint8_t, 6> ATTRS = {0x17, 0x1F, 0x70, 0x1E, 0x71, 0x4E};
        constexpr std::array<uint8_t, 6> CHARS = {' ', 'a', '7', 0xCD, 0xBA, 0x80};
        for (int round = 0; round < 300; ++round) {
            const int changes = static_cast<int>(rng() % 40);
            for (int k = 0; k < changes; ++k) {
                Cell& c = s.cells[rng() % s.cells.size()];
                c = Cell{CHARS[rng() % CHARS.size()], ATTRS[rng() % ATTRS.size()]};
                if (rng() % 3 == 0) {
                    // Runs along a row, as window borders and grid rows come.
                    const auto i = static_cast<std::size_t>(&c - s.cells.data());
                    for (std::size_t j = i; j < i + 6 && j < s.cells.size(); ++j) s.cells[j] = c;
                }
            }
            const int rows = round % 50 == 49 ? 24 : 25;
            if (rows == 24) {
                painter.forget();
                painter.clear(out);
            }
            painter.paint(s, CodePage::cp437, static_cast<int16_t>(rows), out);
            term.feed(out);
            out.clear();
            expect_shows(term, s, mode, rows, "round " + std::to_string(round));
            if (HasFatalFailure()) return;
        }
    }
}

// Changed runs where a row's cells are split for the comparison (at the 64th
// cell), at a row's two ends, one cell long and a whole row long, after a
// frame that changed nothing and in a terminal that scrolls at its last
// cell: each frame lands exactly, and the corner is never written.
TEST(ScreenPainter, RunsAtTheRowsEdgesLandWhereTheyBelong) {
    struct Change {
        int16_t row, first, last;
    };
    const std::array<std::vector<Change>, 6> frames = {{
        {{3, 62, 66}},
        {{3, 63, 63}, {3, 64, 64}},
        {{4, 0, 0}, {4, 79, 79}, {5, 60, 79}, {6, 0, 3}},
        {},
        {{7, 0, 79}, {24, 70, 79}},
        {{24, 0, 79}, {0, 64, 79}},
    }};
    OutputCaps caps = xterm_caps();
    caps.scrolls_at_last_cell = true;
    ScreenPainter painter(caps, ColourMode::indexed, true);
    painter.set_fills_terminal(true);
    MiniTerminal term;
    Screen s = filled(' ', 0x17);
    std::string out;
    painter.clear(out);
    painter.paint(s, CodePage::cp437, 25, out);
    term.feed(out);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (const Change& c : frames[f]) {
            for (int16_t col = c.first; col <= c.last; ++col)
                s.at(c.row, col) = Cell{static_cast<uint8_t>('a' + (col + f) % 26),
                                        static_cast<uint8_t>(col % 3 == 0 ? 0x1E : 0x17)};
        }
        out.clear();
        painter.paint(s, CodePage::cp437, 25, out);
        if (frames[f].empty()) {
            EXPECT_EQ(out, "") << "frame " << f;
        }
        term.feed(out);
        expect_shows(term, s, ColourMode::indexed, 24, "frame " + std::to_string(f));
        if (HasFatalFailure()) return;
        // The bottom row but its corner, which keeps what the clear left.
        for (int16_t col = 0; col < 79; ++col)
            EXPECT_EQ(term.grid[static_cast<std::size_t>(24 * 80 + col)].ch,
                      code_page_char(CodePage::cp437, s.at(24, col).ch))
                << "frame " << f << " at 24," << col;
        EXPECT_EQ(term.grid[24 * 80 + 79].ch, U' ') << "frame " << f;
    }
}

// A frame whose every cell changes colour: far more bytes than one step of
// the output buffer, and shown exactly all the same, twice over (the second
// time from a buffer already grown).
TEST(ScreenPainter, AFrameLargerThanTheBufferArrivesWhole) {
    ScreenPainter painter(xterm_caps(), ColourMode::indexed, true);
    MiniTerminal term;
    std::string out;
    painter.clear(out);
    for (int pass = 0; pass < 2; ++pass) {
        Screen s;
        for (std::size_t i = 0; i < s.cells.size(); ++i)
            s.cells[i] = Cell{static_cast<uint8_t>('A' + (i + pass) % 26),
                              static_cast<uint8_t>(i % 2 == 0 ? 0x1E + pass : 0x4F)};
        painter.paint(s, CodePage::cp437, 25, out);
        EXPECT_GT(out.size(), 16384U) << "no larger than one step of the buffer";
        term.feed(out);
        out.clear();
        expect_shows(term, s, ColourMode::indexed, 25, "pass " + std::to_string(pass));
    }
}

TEST(ScreenPainter, OnlyWhatChangedIsSentOnce) {
    ScreenPainter painter(xterm_caps(), ColourMode::indexed, true);
    Screen s = filled(' ', 0x17);
    std::string out;
    painter.clear(out);
    painter.paint(s, CodePage::cp437, 25, out);
    out.clear();
    painter.paint(s, CodePage::cp437, 25, out);
    EXPECT_EQ(out, "") << "an unchanged screen sends nothing";

    // One cell: a move and the character, the style being the same.
    s.at(5, 10).ch = 'x';
    painter.paint(s, CodePage::cp437, 25, out);
    EXPECT_EQ(out, "\x1b[6;11Hx");
    out.clear();
    // Two cells three apart on a row: a relative move to the first, and the
    // two blanks between them written again, shorter than a move.
    s.at(5, 20).ch = 'y';
    s.at(5, 23).ch = 'z';
    painter.paint(s, CodePage::cp437, 25, out);
    EXPECT_EQ(out, "\x1b[9Cy  z");
    out.clear();
    // Further along the row: a column move; the colour sent only where it
    // changes, foreground alone, in one SGR.
    s.at(5, 60) = Cell{'Y', 0x1E};
    s.at(5, 61) = Cell{'Z', 0x1E};
    painter.paint(s, CodePage::cp437, 25, out);
    EXPECT_EQ(out, "\x1b[61G\x1b[38;5;227mYZ");
    out.clear();
    // The next row's start: a line feed and a carriage return beat any cup.
    s.at(6, 0) = Cell{'q', 0x1E};
    painter.paint(s, CodePage::cp437, 25, out);
    EXPECT_EQ(out, "\n\rq");
}

TEST(ScreenPainter, StylesPerMode) {
    const struct {
        ColourMode mode;
        uint8_t attr;
        const char* want;
    } cases[] = {
        {ColourMode::direct, 0x17, "\x1b(B\x1b[0;38;2;170;170;170;48;2;0;0;170m"},
        {ColourMode::indexed, 0x17, "\x1b(B\x1b[0;38;5;248;48;5;19m"},
        {ColourMode::sixteen, 0x1F, "\x1b(B\x1b[0;97;44m"},
        {ColourMode::eight, 0x1F, "\x1b(B\x1b[0;1;37;44m"},
        {ColourMode::none, 0x70, "\x1b(B\x1b[0;7m"},
        {ColourMode::sixteen, 0x9F, "\x1b(B\x1b[0;5;97;44m"},  // blinking
    };
    for (const auto& c : cases) {
        ScreenPainter painter(xterm_caps(), c.mode, true);
        Screen s = filled(' ', c.attr);
        std::string out;
        painter.paint(s, CodePage::cp437, 25, out);
        // The first cell's move, then its style.
        const std::string want = std::string("\x1b[1;1H") + c.want + " ";
        EXPECT_EQ(out.substr(0, want.size()), want) << static_cast<int>(c.mode);
    }
}

// Bold off needs a reset: 8 colours from bright white to grey.
TEST(ScreenPainter, AttributeOffResets) {
    ScreenPainter painter(xterm_caps(), ColourMode::eight, true);
    Screen s = filled(' ', 0x1F);
    std::string out;
    painter.paint(s, CodePage::cp437, 25, out);
    out.clear();
    s.at(0, 0).attr = 0x17;
    painter.paint(s, CodePage::cp437, 25, out);
    EXPECT_EQ(out, "\x1b[1;1H\x1b(B\x1b[0;37;44m ");
}

TEST(ScreenPainter, LineDrawingSetWithoutUnicode) {
    ScreenPainter painter(xterm_caps(), ColourMode::none, false);
    Screen s = filled(' ', 0x07);
    s.at(0, 0).ch = 0xC9;
    s.at(0, 1).ch = 0xCD;
    s.at(0, 2).ch = 'A';
    s.at(0, 3).ch = 0x01;  // a face: no line glyph, ASCII 'o'
    std::string out;
    painter.paint(s, CodePage::cp437, 25, out);
    EXPECT_EQ(out.substr(0, 23), "\x1b[1;1H\x1b(B\x1b[0m\x1b(0lq\x1b(BAo");
    for (unsigned char b : out) EXPECT_LT(b, 0x80);
}

TEST(ScreenPainter, CursorShownWhereTheScreenHasIt) {
    ScreenPainter painter(xterm_caps(), ColourMode::indexed, true);
    Screen s = filled(' ', 0x17);
    std::string out;
    painter.paint(s, CodePage::cp437, 25, out);
    EXPECT_TRUE(out.ends_with("\x1b[?25l")) << "parked: hidden";
    out.clear();
    s.cursor_row = 3;
    s.cursor_col = 4;
    painter.paint(s, CodePage::cp437, 25, out);
    EXPECT_EQ(out, "\x1b[4;5H\x1b[?12l\x1b[?25h");
    out.clear();
    // On row 24 of a 24-row terminal it cannot be shown.
    s.cursor_row = 24;
    painter.paint(s, CodePage::cp437, 24, out);
    EXPECT_EQ(out, "\x1b[?25l");
}

TEST(ScreenPainter, BottomRightCellLeftAloneWhereItWouldScroll) {
    OutputCaps caps = xterm_caps();
    caps.scrolls_at_last_cell = true;
    ScreenPainter painter(caps, ColourMode::none, true);
    painter.set_fills_terminal(true);
    Screen s = filled('x', 0x07);
    std::string out;
    painter.paint(s, CodePage::cp437, 25, out);
    MiniTerminal t;
    t.feed(out);
    EXPECT_EQ(t.grid[24 * 80 + 78].ch, U'x');
    EXPECT_EQ(t.grid[24 * 80 + 79].ch, U' ');
}

// A font without Hebrew: the letters as Latin capitals, the rest as ever,
// also where the locale (UTF-8, the Linux console's) could write the letters.
TEST(ScreenPainter, HebrewAsLatinWhereTheFontHasNone) {
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    ScreenPainter painter(xterm_caps(), ColourMode::none, true);
    painter.set_hebrew_as_latin(true);
    Screen s = filled(' ', 0x07);
    s.at(0, 0).ch = 0x99;  // shin
    s.at(0, 1).ch = 0x81;  // bet
    s.at(0, 2).ch = 0xCD;  // a double line
    std::string out;
    painter.paint(s, CodePage::cp862, 25, out);
    EXPECT_NE(out.find("WB\u2550"), std::string::npos);
    painter.set_hebrew_as_latin(false);
    painter.forget();
    out.clear();
    painter.paint(s, CodePage::cp862, 25, out);
    EXPECT_NE(out.find("\u05e9\u05d1\u2550"), std::string::npos);
    std::setlocale(LC_CTYPE, before.c_str());
}

TEST(WrapText, BreaksAtBlanksWithinWidthAndHeight) {
    const std::string text = "Orvanel needs at least 80 x 24: press F10 to quit.";
    EXPECT_EQ(wrap_text(text, 20, 10), "Orvanel needs at\nleast 80 x 24: press\nF10 to quit.");
    EXPECT_EQ(wrap_text(text, 20, 2), "Orvanel needs at\nleast 80 x 24: press");
    EXPECT_EQ(wrap_text(text, 200, 1), text);
    EXPECT_EQ(wrap_text("abcdefgh", 3, 5), "abc\ndef\ngh");
    EXPECT_EQ(wrap_text(text, 1, 1), "O");
}

}  // namespace
}  // namespace orv
