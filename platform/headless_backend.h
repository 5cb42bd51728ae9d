// The headless backend: keys from a script, a fixed date, beeps recorded, and
// the screen kept where tests can read it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/keys.h"

namespace orv {

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(LocalDate today, std::vector<uint16_t> keys)
        : today_(today), keys_(std::move(keys)) {}

    bool begin(std::string& why) override;
    void end() override;
    void present(const Screen& screen, const VideoAdapter& adapter) override;
    // The next key of the script; when none is left the screen is kept as
    // final_screen() and EndOfRun is thrown.
    uint16_t read_key(const Screen& screen, const VideoAdapter& adapter) override;
    void tone(int16_t duration, int16_t frequency) override;
    LocalDate local_date() override { return today_; }
    void console_write(std::string_view bytes) override { console_.append(bytes); }

    // Makes begin fail, as a missing terminal does.
    void set_begin_fails(bool fails) { begin_fails_ = fails; }
    // Makes the display keep function key `word`, as some terminals do.
    void keep_key(uint16_t word) { kept_.push_back(word); }
    bool keeps_key(uint16_t word) const override {
        return std::find(kept_.begin(), kept_.end(), word) != kept_.end();
    }
    // Called at every key wait, before the key is taken, with the screen as
    // it stands (for invariant checks).
    std::function<void(const Screen&)> on_key_wait;

    const std::string& console() const { return console_; }
    int beeps() const { return beeps_; }
    std::size_t keys_read() const { return next_; }
    std::size_t keys_left() const { return keys_.size() - next_; }
    int presents() const { return presents_; }
    bool begun() const { return begun_; }
    bool ended() const { return ended_; }
    // The screen and adapter at the key wait where the script ran out.
    const Screen& final_screen() const { return final_screen_; }
    CodePage final_code_page() const { return final_code_page_; }

private:
    LocalDate today_;
    std::vector<uint16_t> keys_;
    std::size_t next_ = 0;
    std::string console_;
    int beeps_ = 0;
    int presents_ = 0;
    bool begin_fails_ = false;
    std::vector<uint16_t> kept_;
    bool begun_ = false;
    bool ended_ = false;
    Screen final_screen_{};
    CodePage final_code_page_ = CodePage::cp437;
};

// The screen as 25 lines of UTF-8 text (each ended by a newline), bytes shown
// through `cp`.
std::string screen_text(const Screen& screen, CodePage cp);
// The attributes as 25 lines of 80 two-digit hex values without separators.
std::string screen_attributes(const Screen& screen);

// The named keys of scripts and their key words: the function keys by their
// own names (FUNCTION_KEYS), then the keys below.
struct NamedKey {
    std::string_view name;
    uint16_t word = KeyWord::NONE;
};
constexpr std::array<NamedKey, 17> key_script_names() {
    constexpr std::array<NamedKey, 7> others = {{
        {"Left", KeyWord::LEFT},
        {"Right", KeyWord::RIGHT},
        {"Up", KeyWord::UP},
        {"Down", KeyWord::DOWN},
        {"Enter", KeyWord::ENTER},
        {"Esc", KeyWord::ESC},
        {"Backspace", KeyWord::BACKSPACE},
    }};
    std::array<NamedKey, 17> names{};
    std::size_t n = 0;
    for (const FunctionKey& k : FUNCTION_KEYS) names[n++] = NamedKey{k.name, k.word};
    for (const NamedKey& k : others) names[n++] = k;
    return names;
}
inline constexpr std::array<NamedKey, 17> KEY_SCRIPT_NAMES = key_script_names();

// Key names of scripts: F1..F10, Left, Right, Up, Down, Enter, Esc,
// Backspace, and single printable characters; separated by blanks. Nothing
// when a name is unknown.
std::optional<std::vector<uint16_t>> parse_key_script(std::string_view script);

}  // namespace orv
