// The display adapter of the emulated PC: it answers the EGA query, holds the
// video mode and the loaded character font, and so decides which code page the
// screen's bytes show as.
#pragma once

#include <array>
#include <cstdint>

#include "platform/screen.h"

namespace orv {

inline constexpr std::size_t FONT_GLYPHS = 256;
inline constexpr std::size_t FONT_HEIGHT = 14;
using FontTable = std::array<uint8_t, FONT_GLYPHS * FONT_HEIGHT>;

enum class CodePage : int16_t { cp437 = 437, cp862 = 862 };

class VideoAdapter {
public:
    // ega_present: whether an EGA-class adapter answers the information query.
    explicit VideoAdapter(bool ega_present = true, uint8_t video_mode = 3)
        : ega_present_(ega_present), video_mode_(video_mode) {}

    // Return-EGA-information service (AH = 12h): BL comes back 10h when no
    // EGA-class adapter answers, else the adapter's memory code.
    uint8_t ega_information(uint8_t bl) const { return ega_present_ ? 0x03 : bl; }
    // Select-active-page service (AH = 05h): the model holds page 0 alone, the
    // only page the program shows, so there is nothing to switch.
    void select_page(uint8_t /*page*/) {}
    uint8_t video_mode() const { return video_mode_; }
    // Setting a mode clears the screen to blanks in 0x07 and homes the cursor.
    void set_video_mode(uint8_t mode, Screen& screen);
    // Loads `count` glyphs of `bytes_per_glyph` scan lines from `first`.
    // Precondition: first + count <= 256, bytes_per_glyph == 14.
    void load_user_font(const FontTable& table, uint16_t count, uint16_t first, uint8_t block,
                        uint8_t bytes_per_glyph);

    bool user_font_loaded() const { return user_font_loaded_; }
    const FontTable& font() const { return font_; }
    // Until a user font is loaded the adapter's own set shows (code page 437);
    // the loaded Hebrew font shows 0x80..0x9A as Hebrew letters.
    CodePage code_page() const { return user_font_loaded_ ? CodePage::cp862 : CodePage::cp437; }

private:
    bool ega_present_;
    uint8_t video_mode_;
    bool user_font_loaded_ = false;
    FontTable font_{};
};

}  // namespace orv
