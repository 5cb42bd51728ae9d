// The terminal backend: the emulated screen shown in a Linux terminal, which
// the backend drives itself from the terminal database (raw mode by termios,
// the alternate screen, its own diff and escape sequences), keys from the
// terminal, the bell as the speaker.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/clock/clock.h"

namespace orv {
// `date` as the emulated PC's date: a year outside int16_t gives the last day
// of year 32767 or the first of year -32768, never a wrapped year.
LocalDate saturated_local_date(const ClockDate& date);

class TerminalBackend final : public Backend {
public:
    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    // Fails when standard input or output is not a terminal (or not open for
    // reading, respectively writing), TERM is unset or unknown, or the
    // terminal cannot place its cursor; why then holds one line saying so.
    bool begin(std::string& why) override;
    // Gives the terminal back as begin found it; safe to call twice.
    void end() override;
    // Sends the cells changed since the last present, then pauses a few
    // milliseconds so that each stage of an opening animation is seen.
    void present(const Screen& screen, const VideoAdapter& adapter) override;
    // In a terminal of 23 rows, Page Down and Page Up move the view to the
    // screen's lower or upper 23 rows and go no further. Throws EndOfRun{1} after SIGINT, SIGTERM,
    // SIGHUP or SIGQUIT, when the terminal hangs up or can no longer be read, and for F10 or Alt+0
    // while the terminal is too small to show the screen.
    uint16_t read_key(const Screen& screen, const VideoAdapter& adapter) override;
    void tone(int16_t duration, int16_t frequency) override;
    // Today by the clock; a year beyond what 16 bits hold comes out as
    // 31 December 32767 (or 1 January -32768 before), never wrapped.
    LocalDate local_date() override;
    void console_write(std::string_view bytes) override;
    // F1 or F10 where the terminal is known to keep it (Terminator's F1,
    // GNOME Terminal's F10).
    bool keeps_key(uint16_t word) const override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

std::unique_ptr<Backend> make_terminal_backend();

}  // namespace orv
