// The formats on small hand-made screens: colour numbers, runs, line ends,
// escaping and the drawing of cells, cursor and blink.
#include "print/screen_formats.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rom_font.h"
#include "print/png_writer.h"
#include "shell/hebrew_font.h"

namespace orv {
namespace {

// A blank screen in `attr` with `text` written from row 0, column 0.
Screen screen_with(std::string_view text, uint8_t attr) {
    Screen s;
    s.cursor_row = SCREEN_ROWS;  // parked
    s.cursor_col = SCREEN_COLS;
    for (Cell& c : s.cells) c = Cell{' ', attr};
    for (std::size_t i = 0; i < text.size(); ++i) {
        s.at(0, static_cast<int16_t>(i)) = Cell{static_cast<uint8_t>(text[i]), attr};
    }
    return s;
}

std::size_t count(const std::string& hay, std::string_view needle) {
    std::size_t n = 0;
    for (std::size_t at = hay.find(needle); at != hay.npos; at = hay.find(needle, at + 1)) ++n;
    return n;
}

std::string first_line(const std::string& s) {
    return s.substr(0, s.find('\n'));
}

struct SgrCase {
    uint8_t attr;
    const char* sgr;
};

std::ostream& operator<<(std::ostream& os, const SgrCase& c) {
    return os << "attr 0x" << std::hex << int{c.attr} << " -> " << c.sgr + 1;
}

class AnsiColours : public ::testing::TestWithParam<SgrCase> {};

// The PC counts blue, green, red from bit 0 and ANSI red, green, blue: a fault
// in the swap shows as blue for red; bright is 90..97, never bold.
TEST_P(AnsiColours, OpenTheLineWithTheAttributesSequence) {
    const std::string ansi = format_ansi(screen_with("", GetParam().attr), CodePage::cp437);
    EXPECT_EQ(first_line(ansi),
              "\x1b[8l" + std::string(GetParam().sgr) + std::string(80, ' ') + "\x1b[0m");
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, AnsiColours,
    ::testing::Values(SgrCase{0x07, "\x1b[0;37;40m"}, SgrCase{0x01, "\x1b[0;34;40m"},
                      SgrCase{0x04, "\x1b[0;31;40m"}, SgrCase{0x06, "\x1b[0;33;40m"},
                      SgrCase{0x1E, "\x1b[0;93;44m"}, SgrCase{0x4F, "\x1b[0;97;41m"},
                      SgrCase{0x70, "\x1b[0;30;47m"}, SgrCase{0x8C, "\x1b[0;5;91;40m"},
                      SgrCase{0xF9, "\x1b[0;5;94;47m"}));

TEST(AnsiFormat, OneSequenceARunAndAResetAtEveryLineEnd) {
    Screen s = screen_with("ab", 0x1F);
    s.at(0, 2) = Cell{'c', 0x1F};
    s.at(0, 3) = Cell{'d', 0x4E};
    const std::string ansi = format_ansi(s, CodePage::cp437);
    const std::string opening = "\x1b[8l\x1b[0;97;44mabc\x1b[0;93;41md\x1b[0;97;44m ";
    EXPECT_EQ(first_line(ansi).substr(0, opening.size()), opening);
    EXPECT_EQ(count(ansi, "\x1b[0m\n"), 25U);
    EXPECT_EQ(count(ansi, "\n"), 25U);
    // The rest of the screen is one run a line.
    EXPECT_EQ(count(ansi, "\x1b[0;"), 3U + 24U);
}

TEST(AnsiFormat, SetsTheBidiExplicitModeFirstAndRestoresTheImplicitModeLast) {
    const std::string ansi = format_ansi(screen_with("ab", 0x07), CodePage::cp437);
    EXPECT_EQ(ansi.substr(0, 4), "\x1b[8l");
    EXPECT_EQ(ansi.substr(ansi.size() - 5), "\n\x1b[8h");
    EXPECT_EQ(count(ansi, "\x1b[8"), 2U);
}

TEST(TextFormats, BidiMarksWrapEachLineAndNothingElse) {
    const Screen s = screen_with("\x80\x81 ab", 0x07);
    const std::string plain = format_text(s, CodePage::cp862);
    const std::string marked = format_text(s, CodePage::cp862, true);
    // Every line: U+202D, the 80 characters of the plain line, U+202C.
    std::string expected;
    std::size_t start = 0;
    for (std::size_t end = plain.find('\n'); end != std::string::npos;
         start = end + 1, end = plain.find('\n', start)) {
        expected += "\u202D" + plain.substr(start, end - start) + "\u202C\n";
    }
    EXPECT_EQ(count(marked, "\n"), 25U);
    EXPECT_EQ(marked, expected);
    EXPECT_EQ(first_line(marked).substr(0, 7), "\u202Dאב");

    const std::string ansi = format_ansi(s, CodePage::cp862, true);
    EXPECT_EQ(count(ansi, "\u202D"), 25U);
    EXPECT_EQ(count(ansi, "\x1b[0m\u202C\n"), 25U);
    EXPECT_EQ(ansi.substr(0, 7), "\x1b[8l\u202D");
    EXPECT_EQ(format_ansi(s, CodePage::cp862).find("\u202D"), std::string::npos);
}

TEST(TextFormats, ShowBytesThroughTheCodePageInForce) {
    const Screen s = screen_with("\x80\x9A\xC9\x01", 0x07);
    EXPECT_EQ(first_line(format_text(s, CodePage::cp862)).substr(0, 10), "את╔☺");
    EXPECT_EQ(first_line(format_text(s, CodePage::cp437)).substr(0, 10), "ÇÜ╔☺");
    EXPECT_NE(format_ansi(s, CodePage::cp862).find("את╔☺"), std::string::npos);
    EXPECT_NE(format_html(s, CodePage::cp862, ROM_FONT, "t").find("את╔☺"), std::string::npos);
}

TEST(HtmlFormat, EscapesMarkupInTheScreenAndTheTitle) {
    const std::string html =
        format_html(screen_with("<b>&\"x\"</b>", 0x07), CodePage::cp437, ROM_FONT, "a<b>&c");
    EXPECT_NE(html.find("&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(html.find("<title>a&lt;b&gt;&amp;c</title>"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
}

TEST(HtmlFormat, SpansFollowRunsWithThePaletteAndBlink) {
    Screen s = screen_with("ab", 0x1E);
    s.at(0, 2) = Cell{'c', 0xCF};
    const std::string html = format_html(s, CodePage::cp437, ROM_FONT, "t");
    EXPECT_NE(html.find("<pre><span style=\"color:#FFFF55;background:#0000AA\">ab</span>"
                        "<span style=\"color:#FFFFFF;background:#AA0000\" class=\"blink\">c"
                        "</span><span style=\"color:#FFFF55;background:#0000AA\">"),
              std::string::npos);
    // One span a run: three on the first line, one on each other line.
    EXPECT_EQ(count(html, "<span "), 3U + 24U);
    EXPECT_EQ(count(html, "</span>\n"), 25U);
    // Hebrew is stored in screen order; the page must not let the browser
    // reorder it.
    EXPECT_NE(html.find("unicode-bidi:bidi-override"), std::string::npos);
}

TEST(HtmlFormat, TheCursorCellHasARunOfItsOwnWithItsUnderlineLit) {
    Screen s = screen_with("abc", 0x1E);
    s.cursor_row = 0;
    s.cursor_col = 1;
    const std::string html = format_html(s, CodePage::cp437, ROM_FONT, "t");
    EXPECT_NE(html.find("<pre><span style=\"color:#FFFF55;background:#0000AA\">a</span>"
                        "<span style=\"color:#FFFF55;background:linear-gradient(#0000AA 11px,"
                        "#FFFF55 11px,#FFFF55 13px,#0000AA 13px)\">b</span>"
                        "<span style=\"color:#FFFF55;background:#0000AA\">c"),
              std::string::npos);
    EXPECT_EQ(count(html, "linear-gradient"), 1U);
}

TEST(HtmlFormat, EmbedsTheScreenFontAndHoldsTheLineToTheCell) {
    const std::string html = format_html(screen_with("ab", 0x07), CodePage::cp437, ROM_FONT, "t");
    const std::string face = "src:url(data:font/ttf;base64,";
    const std::size_t at = html.find(face);
    ASSERT_NE(at, std::string::npos);
    // A TrueType file's first bytes, 00 01 00 00, in base64.
    EXPECT_EQ(html.substr(at + face.size(), 6), "AAEAAA");
    EXPECT_NE(html.find("font-size:14px;line-height:14px;"), std::string::npos);
    EXPECT_NE(html.find("height:350px;"), std::string::npos);
    // The last line end is followed by one more, so a browser copies it.
    EXPECT_NE(html.find("</span>\n\n</pre>"), std::string::npos);
}

// The pixels of one cell as rows of '#' (the given colour) and '.' (any other).
std::string cell_art(const ScreenImage& image, int row, int col, uint8_t colour) {
    std::string art;
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 8; ++x)
            art += image.at(col * 8 + x, row * 14 + y) == colour ? '#' : '.';
        art += '\n';
    }
    return art;
}

std::string glyph_art(const FontTable& font, uint8_t ch) {
    std::string art;
    for (std::size_t y = 0; y < 14; ++y) {
        for (int x = 0; x < 8; ++x) art += (font[ch * 14 + y] & (0x80 >> x)) != 0 ? '#' : '.';
        art += '\n';
    }
    return art;
}

// Cell art with scan lines first..last lit across the cell, the others dark.
std::string lines_lit(int first, int last) {
    std::string art;
    for (int y = 0; y < 14; ++y) art += y >= first && y <= last ? "########\n" : "........\n";
    return art;
}

TEST(ScreenImage, DrawsEachCellFromTheFontInItsColours) {
    const Screen s = screen_with("A\xDB", 0x1E);
    const ScreenImage image = render_screen(s, ROM_FONT);
    ASSERT_EQ(image.pixels.size(), 640U * 350U / 2);  // two pixels a byte
    // Lit pixels in the foreground (yellow), all others in the background.
    EXPECT_EQ(cell_art(image, 0, 0, 14), glyph_art(ROM_FONT, 'A'));
    std::string background = glyph_art(ROM_FONT, 'A');
    for (char& c : background) c = c == '#' ? '.' : c == '.' ? '#' : c;
    EXPECT_EQ(cell_art(image, 0, 0, 1), background);
    EXPECT_EQ(cell_art(image, 0, 1, 14), lines_lit(0, 13));
    // Cells are 8 pixels wide and 14 high: the next cell and row are blanks,
    // background only.
    EXPECT_EQ(cell_art(image, 0, 2, 1), lines_lit(0, 13));
    EXPECT_EQ(cell_art(image, 1, 0, 1), lines_lit(0, 13));
    EXPECT_EQ(image.at(639, 349), 1);
}

TEST(ScreenImage, ShowsTheLoadedFontsHebrewLetters) {
    const Screen s = screen_with("\x80", 0x07);
    EXPECT_EQ(cell_art(render_screen(s, HEBREW_FONT), 0, 0, 7), glyph_art(HEBREW_FONT, 0x80));
    EXPECT_EQ(cell_art(render_screen(s, ROM_FONT), 0, 0, 7), glyph_art(ROM_FONT, 0x80));
    EXPECT_NE(glyph_art(HEBREW_FONT, 0x80), glyph_art(ROM_FONT, 0x80));
}

// Bit 7 blinks the foreground: the background keeps its three bits and does
// not turn bright.
TEST(ScreenImage, BlinkKeepsTheDarkBackground) {
    const ScreenImage image = render_screen(screen_with(" ", 0x9C), ROM_FONT);
    EXPECT_EQ(image.at(0, 0), 1);
}

TEST(ScreenImage, DrawsTheCursorUnlessParked) {
    Screen s = screen_with("", 0x71);
    s.cursor_row = 2;
    s.cursor_col = 5;
    const ScreenImage image = render_screen(s, ROM_FONT);
    EXPECT_EQ(cell_art(image, 2, 5, 1), lines_lit(CURSOR_FIRST_LINE, CURSOR_LAST_LINE));
    EXPECT_EQ(cell_art(image, 2, 4, 1), lines_lit(-1, -1));

    s.cursor_row = SCREEN_ROWS;
    s.cursor_col = SCREEN_COLS;
    EXPECT_EQ(render_screen(s, ROM_FONT).pixels,
              render_screen(screen_with("", 0x71), ROM_FONT).pixels);
    EXPECT_EQ(cell_art(render_screen(s, ROM_FONT), 2, 5, 1), lines_lit(-1, -1));
}

}  // namespace
}  // namespace orv
