/*
 * Runs orv on a scripted keyboard and copies out the screen, code page and font it ends with.
 * Switches that ask only for help or the version are refused before the run. During it, a callback
 * at key waits notes when the script is used up, and that flag alone decides between a screen and
 * an error.
 */
#include "print/screen_capture.h"

#include <memory>
#include <string_view>

#include "platform/headless_backend.h"
#include "platform/rom_font.h"
#include "shell/program.h"
#include "shell/switches.h"

namespace orv {

namespace {

// The first line of orv's console output, without its line end.
std::string first_line(const std::string& console) {
    // Without a newline, find gives npos and the whole text is returned.
    return console.substr(0, console.find('\n'));
}

}  // namespace

Result<CapturedScreen> capture_screen(LocalDate today, const std::vector<uint16_t>& keys,
                                      const std::vector<std::string>& orv_switches,
                                      const std::optional<std::string>& dates_path) {
    std::vector<std::string_view> args(orv_switches.begin(), orv_switches.end());
    args.emplace_back("-u");

    // Help and switch errors end orv before any screen exists; say which.
    const SwitchAction action = parse_switches(args).action;
    if (action == SwitchAction::help || action == SwitchAction::long_help) {
        return Error{"orv's -h switch prints its help text, not a screen"};
    }
    if (action == SwitchAction::version)
        return Error{"orv's --version prints its version, not a screen"};

    HeadlessBackend backend(today, keys);
    bool ran_out = false;
    // An empty script sets the flag at the first wait, which yields the start-up screen. The
    // lambda holds references, so both variables must outlive run_program.
    backend.on_key_wait = [&backend, &ran_out](const Screen&) {
        if (backend.keys_left() == 0) ran_out = true;
    };
    const auto program = std::make_unique<Program>(backend);
    // Set before the run, because orv reads the dates file at start-up.
    program->dates_path = dates_path;
    run_program(*program, args);

    if (!ran_out) {
        // Console text is reported first, as it says why orv stopped; without it, the end is put
        // down to the keys.
        if (!backend.console().empty()) {
            return Error{"orv: " + first_line(backend.console())};
        }
        return Error{"the key script ends orv at key " + std::to_string(backend.keys_read()) +
                     " of " + std::to_string(keys.size()) + ", before it runs out"};
    }
    CapturedScreen out;
    out.screen = backend.final_screen();
    out.code_page = backend.final_code_page();
    const VideoAdapter& adapter = program->platform.adapter;
    out.font = adapter.user_font_loaded() ? adapter.font() : ROM_FONT;
    return out;
}

}  // namespace orv
