// The terminal backend: the emulated screen shown in a Linux terminal through
// ncursesw, keys from the terminal, the bell as the speaker.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/backend.h"

namespace orv {

class TerminalBackend final : public Backend {
public:
    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    // Fails when standard input or output is not a terminal or the terminal
    // cannot be started (unknown TERM); why then holds one line saying so.
    bool begin(std::string& why) override;
    // Restores the terminal (and its saved screen); safe to call twice.
    void end() override;
    // Sends the cells changed since the last present, then pauses a few
    // milliseconds so that each stage of an opening animation is seen.
    void present(const Screen& screen, const VideoAdapter& adapter) override;
    // Throws EndOfRun{1} after SIGINT, SIGTERM, SIGHUP or SIGQUIT.
    uint16_t read_key(const Screen& screen, const VideoAdapter& adapter) override;
    void tone(int16_t duration, int16_t frequency) override;
    LocalDate local_date() override;
    void console_write(std::string_view bytes) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

std::unique_ptr<Backend> make_terminal_backend();

}  // namespace orv
