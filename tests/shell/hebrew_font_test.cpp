#include "shell/hebrew_font.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/rom_font.h"
#include "shell_run.h"

namespace orv {
namespace {

constexpr unsigned ALEF = 0x80;
constexpr unsigned TAV = 0x9A;

using Glyph = std::array<uint8_t, FONT_HEIGHT>;

Glyph glyph(const FontTable& font, unsigned code) {
    Glyph g{};
    for (std::size_t row = 0; row < FONT_HEIGHT; ++row) g[row] = font[code * FONT_HEIGHT + row];
    return g;
}

// The lowest scan line with a lit pixel, or -1 for a blank glyph.
int lowest_lit_row(const Glyph& g) {
    for (int row = static_cast<int>(FONT_HEIGHT) - 1; row >= 0; --row) {
        if (g[static_cast<std::size_t>(row)] != 0) return row;
    }
    return -1;
}

TEST(HebrewFont, IsTheAdaptersSetOutsideTheHebrewLetters) {
    for (unsigned code = 0; code < FONT_GLYPHS; ++code) {
        if (code >= ALEF && code <= TAV) {
            EXPECT_NE(glyph(HEBREW_FONT, code), glyph(ROM_FONT, code))
                << "0x" << std::hex << code << " still shows the adapter's glyph";
        } else {
            EXPECT_EQ(glyph(HEBREW_FONT, code), glyph(ROM_FONT, code)) << "0x" << std::hex << code;
        }
    }
}

// Each letter is drawn and can be told from every other glyph of the font,
// the other letters included.
TEST(HebrewFont, LettersAreDrawnAndDistinct) {
    for (unsigned letter = ALEF; letter <= TAV; ++letter) {
        const Glyph g = glyph(HEBREW_FONT, letter);
        EXPECT_NE(lowest_lit_row(g), -1) << "0x" << std::hex << letter << " is blank";
        for (unsigned other = 0; other < FONT_GLYPHS; ++other) {
            if (other == letter) continue;
            EXPECT_NE(g, glyph(HEBREW_FONT, other))
                << std::hex << "0x" << letter << " and 0x" << other;
        }
    }
}

// The letters stand on one baseline, alef's; only yod ends above it, and the
// four final forms that descend (kaf, nun, pe, tsadi) and qof go below it,
// which is what tells final nun from vav and the other final forms from
// their non-final letters.
TEST(HebrewFont, LettersShareABaselineAndOnlyTheDescendersGoBelowIt) {
    const int baseline = lowest_lit_row(glyph(HEBREW_FONT, ALEF));
    for (unsigned letter = ALEF; letter <= TAV; ++letter) {
        const int lowest = lowest_lit_row(glyph(HEBREW_FONT, letter));
        SCOPED_TRACE(::testing::Message() << "0x" << std::hex << letter);
        switch (letter) {
            case 0x89:  // yod
                EXPECT_LT(lowest, baseline);
                break;
            case 0x8A:  // final kaf
            case 0x8F:  // final nun
            case 0x93:  // final pe
            case 0x95:  // final tsadi
            case 0x97:  // qof
                EXPECT_GT(lowest, baseline);
                break;
            default:
                EXPECT_EQ(lowest, baseline);
        }
    }
}

HeadlessBackend quiet_backend() {
    return HeadlessBackend(LocalDate{2024, 10, 3}, {});
}

TEST(HasEga, AnswersWhetherTheAdapterTakesTheQuery) {
    HeadlessBackend backend = quiet_backend();
    Platform with_ega(backend, VideoAdapter(true));
    Platform without_ega(backend, VideoAdapter(false));
    EXPECT_TRUE(has_ega(with_ega));
    EXPECT_FALSE(has_ega(without_ega));
}

// Writes a recognisable screen and moves the cursor off home.
void scribble(Platform& p) {
    for (Cell& cell : p.screen.cells) cell = Cell{'x', 0x1E};
    p.screen.cursor_row = 12;
    p.screen.cursor_col = 40;
}

TEST(LoadHebrewFont, FromAnotherModeSwitchesToColourTextClearingTheScreen) {
    HeadlessBackend backend = quiet_backend();
    Platform p(backend, VideoAdapter(true, 7));
    scribble(p);
    load_hebrew_font(p);

    EXPECT_EQ(p.adapter.video_mode(), 3);
    EXPECT_EQ(p.screen.cells, Screen{}.cells);
    EXPECT_EQ(p.screen.cursor_row, 0);
    EXPECT_EQ(p.screen.cursor_col, 0);
    EXPECT_EQ(p.adapter.font(), HEBREW_FONT);
    EXPECT_EQ(p.adapter.code_page(), CodePage::cp862);
}

TEST(LoadHebrewFont, InColourTextModeLeavesTheScreenAlone) {
    HeadlessBackend backend = quiet_backend();
    Platform p(backend, VideoAdapter(true, 3));
    scribble(p);
    const Screen before = p.screen;
    load_hebrew_font(p);

    EXPECT_EQ(p.adapter.video_mode(), 3);
    EXPECT_EQ(p.screen, before);
    EXPECT_EQ(p.adapter.font(), HEBREW_FONT);
    EXPECT_EQ(p.adapter.code_page(), CodePage::cp862);
}

// The program loads the font only in Hebrew orientation and only when the
// adapter answers the EGA query; otherwise the adapter keeps its mode and
// its own set.
struct StartCase {
    const char* name;
    const char* language_switch;
    bool ega;
    uint8_t mode_after;
    CodePage code_page;
};

std::ostream& operator<<(std::ostream& os, const StartCase& c) {
    return os << c.name;
}

constexpr std::array<StartCase, 3> START_CASES = {{
    {"hebrew_with_ega_in_mode_7", "-lh", true, 3, CodePage::cp862},
    {"hebrew_without_ega_in_mode_7", "-lh", false, 7, CodePage::cp437},
    {"english_with_ega_in_mode_7", "-le", true, 7, CodePage::cp437},
}};

class FontAtStartUp : public ::testing::TestWithParam<StartCase> {};

TEST_P(FontAtStartUp, LoadsOnlyForHebrewOnAnEgaAdapter) {
    const StartCase c = GetParam();
    auto r = test_support::run_keys(LocalDate{2024, 10, 3}, "F10", {c.language_switch, "-u"},
                                    VideoAdapter(c.ega, 7));
    const VideoAdapter& adapter = r->program.platform.adapter;
    EXPECT_EQ(adapter.video_mode(), c.mode_after);
    EXPECT_EQ(adapter.code_page(), c.code_page);
    EXPECT_EQ(adapter.user_font_loaded(), c.code_page == CodePage::cp862);
    if (adapter.user_font_loaded()) {
        EXPECT_EQ(adapter.font(), HEBREW_FONT);
    }
}

std::string start_case_name(const ::testing::TestParamInfo<StartCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(HebrewFont, FontAtStartUp, ::testing::ValuesIn(START_CASES),
                         start_case_name);

}  // namespace
}  // namespace orv
