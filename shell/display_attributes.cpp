// The stored attribute block and the black-and-white values.
#include "shell/display_attributes.h"

#include <array>
#include <cstddef>

namespace orv {

inline constexpr std::size_t ATTRIBUTE_BLOCK_SIZE = 42;
inline constexpr std::size_t ATTRIBUTE_WORDS_OFFSET = 10;  // after "KEXATRIBS" and its zero

// The colour defaults as they stand in the program file: the marker
// "KEXATRIBS" and a zero byte, the eleven words little-endian in the order of
// DisplayAttributes, then "KEXATRIBZ" and a zero byte. A colour tool may patch
// the words in the file; the program reads them in place at start-up, so the
// block must stay one contiguous array that the linker keeps.
extern const std::array<uint8_t, ATTRIBUTE_BLOCK_SIZE> STORED_ATTRIBUTE_BLOCK;
[[gnu::used]] const std::array<uint8_t, ATTRIBUTE_BLOCK_SIZE> STORED_ATTRIBUTE_BLOCK = {
    'K',  'E',  'X', 'A', 'T', 'R', 'I', 'B', 'S', 0,   // start marker
    0x17, 0x00,                                         // main_text
    0x17, 0x00,                                         // frame_border
    0x70, 0x00,                                         // intro_text
    0x1F, 0x00,                                         // primary_text
    0x17, 0x00,                                         // secondary_text
    0x70, 0x00,                                         // today_primary
    0x70, 0x00,                                         // today_secondary
    0x1E, 0x00,                                         // holiday_label
    0x71, 0x00,                                         // dialog_text
    0x07, 0x00,                                         // dialog_border
    0x71, 0x00,                                         // prompt_text
    'K',  'E',  'X', 'A', 'T', 'R', 'I', 'B', 'Z', 0};  // end marker

DisplayAttributes stored_display_attributes() {
    // Read through a volatile view so that the words come from the block as it
    // stands in the loaded file, not from values the compiler folded in.
    const volatile uint8_t* block = STORED_ATTRIBUTE_BLOCK.data();
    auto word = [block](std::size_t index) {
        const std::size_t at = ATTRIBUTE_WORDS_OFFSET + 2 * index;
        return static_cast<uint16_t>(block[at] | (block[at + 1] << 8));
    };
    DisplayAttributes a;
    a.main_text = word(0);
    a.frame_border = word(1);
    a.intro_text = word(2);
    a.primary_text = word(3);
    a.secondary_text = word(4);
    a.today_primary = word(5);
    a.today_secondary = word(6);
    a.holiday_label = word(7);
    a.dialog_text = word(8);
    a.dialog_border = word(9);
    a.prompt_text = word(10);
    return a;
}

void apply_black_and_white(DisplayAttributes& attrs) {
    attrs.frame_border = 0x07;
    attrs.intro_text = 0x07;
    attrs.primary_text = 0x0F;
    attrs.secondary_text = 0x07;
    attrs.today_primary = 0x70;
    attrs.today_secondary = 0x70;
    attrs.holiday_label = 0x07;
    attrs.dialog_text = 0x07;
    attrs.prompt_text = 0x0F;
}

}  // namespace orv
