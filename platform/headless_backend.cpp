/*
 * Runs the emulated PC without a display: calls are counted or flagged, and keys come from a list
 * fixed at construction. Each read_key presents the screen, calls the hook and then hands out the
 * next key, until the list runs out and EndOfRun unwinds the caller. The free functions turn a
 * screen into comparable text and a written script into that key list.
 */
#include "platform/headless_backend.h"

#include <array>
#include <utility>

#include "platform/code_pages.h"
#include "platform/keys.h"

namespace orv {

bool HeadlessBackend::begin(std::string& why) {
    if (begin_fails_) {
        why = "standard input is not a terminal";
        return false;
    }
    begun_ = true;
    return true;
}

void HeadlessBackend::end() {
    ended_ = true;
}

void HeadlessBackend::present(const Screen&, const VideoAdapter&) {
    ++presents_;
}

uint16_t HeadlessBackend::read_key(const Screen& screen, const VideoAdapter& adapter) {
    present(screen, adapter);
    if (on_key_wait) on_key_wait(screen);
    // The screen and code page are copied before the throw, since the caller may change or destroy
    // its own once the run ends. next_ stays put, so a further call throws again.
    if (next_ >= keys_.size()) {
        final_screen_ = screen;
        final_code_page_ = adapter.code_page();
        throw EndOfRun{1};
    }
    return keys_[next_++];
}

void HeadlessBackend::tone(int16_t, int16_t) {
    ++beeps_;
}

std::string screen_text(const Screen& screen, CodePage cp) {
    std::string out;
    // Allows three UTF-8 bytes a cell plus the newline, which avoids regrowing the string.
    out.reserve(static_cast<std::size_t>(SCREEN_ROWS) * (SCREEN_COLS * 3 + 1));
    for (int16_t row = 0; row < SCREEN_ROWS; ++row) {
        for (int16_t col = 0; col < SCREEN_COLS; ++col) {
            append_utf8(out, code_page_char(cp, screen.at(row, col).ch));
        }
        out.push_back('\n');
    }
    return out;
}

// Upper-case hex digits, two per cell.
std::string screen_attributes(const Screen& screen) {
    constexpr std::string_view DIGITS = "0123456789ABCDEF";
    std::string out;
    out.reserve(static_cast<std::size_t>(SCREEN_ROWS) * (SCREEN_COLS * 2 + 1));
    for (int16_t row = 0; row < SCREEN_ROWS; ++row) {
        for (int16_t col = 0; col < SCREEN_COLS; ++col) {
            const uint8_t attr = screen.at(row, col).attr;
            // High nibble first, so 0x1F is written as 1F.
            out.push_back(DIGITS[attr >> 4]);
            out.push_back(DIGITS[attr & 0x0F]);
        }
        out.push_back('\n');
    }
    return out;
}

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

// Names are matched exactly (case counts, so "f1" is unknown); blanks are
// spaces, tabs and line ends, so a script may span lines.
std::optional<std::vector<uint16_t>> parse_key_script(std::string_view script) {
    // An empty or all-blank script yields an empty list, which is distinct from nullopt.
    std::vector<uint16_t> keys;
    std::size_t i = 0;
    while (i < script.size()) {
        if (is_blank(script[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < script.size() && !is_blank(script[end])) ++end;
        const std::string_view name = script.substr(i, end - i);
        // Moved past the name before the branches, so the early continue also advances.
        i = end;
        if (name.size() == 1) {
            const uint16_t word = key_word_for_char(name[0]);
            // One bad name rejects the whole script; keys gathered so far are dropped.
            if (word == KeyWord::NONE) return std::nullopt;
            keys.push_back(word);
            continue;
        }
        bool known = false;
        for (const NamedKey& key : KEY_SCRIPT_NAMES) {
            if (key.name == name) {
                keys.push_back(key.word);
                known = true;
                break;
            }
        }
        if (!known) return std::nullopt;
    }
    return keys;
}

}  // namespace orv
