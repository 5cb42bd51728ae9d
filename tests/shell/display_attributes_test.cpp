// The attribute block stored in the program file, and the -b values.
#include "shell/display_attributes.h"

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "shell_run.h"

namespace orv {
namespace {

// The eleven attribute words are checked in two places against one expected table: in the bytes of
// the built program file, and in the structure the program starts with. Flattening the structure's
// fields into an array, in the order the words have in the file, lets one comparison cover them
// all and exposes a swapped pair. The black-and-white change is then applied to a copy of the
// stored colours.
std::array<uint16_t, 11> words_of(const DisplayAttributes& a) {
    return {a.main_text,      a.frame_border,  a.intro_text,      a.primary_text,
            a.secondary_text, a.today_primary, a.today_secondary, a.holiday_label,
            a.dialog_text,    a.dialog_border, a.prompt_text};
}

constexpr std::array<uint16_t, 11> COLOUR = {0x17, 0x17, 0x70, 0x1F, 0x17, 0x70,
                                             0x70, 0x1E, 0x71, 0x07, 0x71};
// Four entries keep their colour value: main_text, both today entries and dialog_border.
constexpr std::array<uint16_t, 11> BLACK_AND_WHITE = {0x17, 0x07, 0x07, 0x0F, 0x07, 0x70,
                                                      0x70, 0x07, 0x07, 0x07, 0x0F};

TEST(DisplayAttributes, BlockInTheProgramFileHoldsTheElevenColourWords) {
    const std::string path = std::string(ORV_BINARY_DIR) + "/orv";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << path;
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // The explicit length keeps the closing zero byte, which belongs to the marker.
    const std::string start("KEXATRIBS\0", 10);
    const std::string end("KEXATRIBZ\0", 10);
    int blocks = 0;
    for (std::size_t at = file.find(start); at != std::string::npos;
         at = file.find(start, at + 1)) {
        // The 42-byte block: start marker, 22 bytes of words, end marker.
        if (file.compare(at + 32, 10, end) != 0) continue;
        ++blocks;
        std::array<uint16_t, 11> words{};
        for (std::size_t i = 0; i < 11; ++i) {
            // Words are stored low byte first. The unsigned casts stop bytes from 0x80 up being
            // sign-extended into the other half.
            const auto lo = static_cast<unsigned char>(file[at + 10 + 2 * i]);
            const auto hi = static_cast<unsigned char>(file[at + 11 + 2 * i]);
            words[i] = static_cast<uint16_t>(lo | hi << 8);
        }
        EXPECT_EQ(words, COLOUR);
    }
    // Without this count the test would pass when no block was found.
    EXPECT_EQ(blocks, 1) << "the block must stand once, contiguous, in " << path;
}

TEST(DisplayAttributes, ProgramStartsWithTheStoredColoursAndMinusBGivesBlackAndWhite) {
    EXPECT_EQ(words_of(stored_display_attributes()), COLOUR);
    DisplayAttributes a = stored_display_attributes();
    apply_black_and_white(a);
    EXPECT_EQ(words_of(a), BLACK_AND_WHITE);
    // Applying it again changes nothing: there is no way back to colour.
    apply_black_and_white(a);
    EXPECT_EQ(words_of(a), BLACK_AND_WHITE);
}

}  // namespace
}  // namespace orv
