// What the emulated PC needs from the world outside: a place to show the
// screen, a keyboard, a speaker, a clock and the console. Two backends
// implement it: the terminal (on the terminal database) and headless (for tests).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen.h"
#include "platform/video_adapter.h"

namespace orv {

struct LocalDate {
    int16_t year = 0;
    int16_t month = 0;  // 1..12
    int16_t day = 0;    // 1..31
};

// Thrown by a backend's read_key when the run must end without a key: a
// terminating signal (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT) in a terminal, the end
// of the key script headless. The program ends as its exit key does.
struct EndOfRun {
    int status = 1;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Takes the display (the terminal saves its screen); false with a reason
    // when it cannot, e.g. no terminal on standard input or output.
    virtual bool begin(std::string& why) = 0;
    // Gives the display back as it was before begin.
    virtual void end() = 0;
    // Shows the screen as it stands now (only what changed is sent).
    virtual void present(const Screen& screen, const VideoAdapter& adapter) = 0;
    // Presents the screen, then waits for a key and returns its key word.
    // May throw EndOfRun.
    virtual uint16_t read_key(const Screen& screen, const VideoAdapter& adapter) = 0;
    // A tone of the speaker (the terminal rings its bell).
    virtual void tone(int16_t duration, int16_t frequency) = 0;
    // Today's local date.
    virtual LocalDate local_date() = 0;
    // Standard output, unbuffered: the bytes go out as given.
    virtual void console_write(std::string_view bytes) = 0;
    // Whether the display keeps function key `word` for itself, so that it
    // never reaches the program and the screens name its Alt+digit instead.
    virtual bool keeps_key(uint16_t /*word*/) const { return false; }
};

}  // namespace orv
