// What a command line makes of the program, worked out from the rules of the
// switches alone, and a check of a finished headless run against it. Shared by
// the switches fuzzer and the regression cases in tests/shell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_backend.h"
#include "shell/display_attributes.h"
#include "shell/program.h"

namespace orv::fuzzing {

enum class SwitchResult {
    run,
    help,
    illegal_option,
    illegal_l,
    illegal_s,
    illegal_switch,
    long_help,
    version
};

struct ExpectedSwitches {
    SwitchResult result = SwitchResult::run;
    // Meaningful only for run.
    Language language = Language::english;
    int16_t direct_video = 1;
    bool skip_intro = false;
    bool black_and_white = false;
};

// Arguments are read from the last to the first; only the first three bytes
// of each count, letters in either case. The first argument met that asks for
// help or is invalid decides; those before it are never looked at.
inline ExpectedSwitches expected_switches(const std::vector<std::string>& args) {
    ExpectedSwitches e;
    const auto at = [](const std::string& a, std::size_t i) -> char {
        if (i >= a.size()) return '\0';
        const char c = a[i];
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (std::size_t k = args.size(); k-- > 0;) {
        const std::string& a = args[k];
        if (a == "--help") return {SwitchResult::long_help};
        if (a == "--version") return {SwitchResult::version};
        if (a.empty() || a[0] != '-') return {SwitchResult::illegal_option};
        const char third = at(a, 2);
        switch (at(a, 1)) {
            case 'u':
                e.skip_intro = true;
                break;
            case 'b':
                e.black_and_white = true;
                break;
            case 'h':
                return {SwitchResult::help};
            case 'l':
                if (third != 'e' && third != 'h') return {SwitchResult::illegal_l};
                e.language = third == 'h' ? Language::hebrew : Language::english;
                break;
            case 's':
                if (third != 'd' && third != 'b') return {SwitchResult::illegal_s};
                e.direct_video = third == 'd' ? 1 : 0;
                break;
            default:
                return {SwitchResult::illegal_switch};
        }
    }
    return e;
}

// The exact console bytes of a result that ends the program; empty for run.
inline std::string expected_console(SwitchResult r) {
    switch (r) {
        case SwitchResult::run:
            return "";
        case SwitchResult::version:
            return "orv " ORV_VERSION_TEXT "\n";
        case SwitchResult::help:
        case SwitchResult::long_help:
            return "ORV  Version " ORV_VERSION_TEXT
                   "\n\n"
                   "   -l defines the language orientation:\n"
                   "      -le (default) is for English.\n"
                   "      -lh is for Hebrew.\n"
                   "   -s defines how screen I/O is to be performed:\n"
                   "      -sd (default) is for direct screen I/O.\n"
                   "      -sb uses the system BIOS calls.\n"
                   "   -u skips the introductory output header.\n"
                   "   -b changes display to black/white for laptops.\n";
        case SwitchResult::illegal_option:
            return "Illegal option.\n";
        case SwitchResult::illegal_l:
            return "Illegal option in l switch\n\n";
        case SwitchResult::illegal_s:
            return "Illegal option in s switch\n\n";
        case SwitchResult::illegal_switch:
            return "Illegal switch.\n\n";
    }
    return "?";
}

// One run with an empty key script: what it printed, whether it started, and
// the settings it left.
struct SwitchRun {
    int status = -1;
    std::string console;
    bool begun = false;
    bool screen_untouched = false;  // no cell, cursor or present since construction
    int command_waits = 0;
    std::size_t keys_read = 0;
    Language language = Language::english;
    int16_t direct_video = 1;
    DisplayAttributes attrs;
};

inline SwitchRun run_switches(const std::vector<std::string>& args) {
    HeadlessBackend backend(LocalDate{2024, 10, 3}, {});
    Program program(backend);
    SwitchRun out;
    program.on_command_wait = [&out] { ++out.command_waits; };
    const std::vector<std::string_view> views(args.begin(), args.end());
    out.status = run_program(program, views);
    out.console = backend.console();
    out.begun = backend.begun();
    out.screen_untouched = backend.presents() == 0 && program.platform.screen == Screen{};
    out.keys_read = backend.keys_read();
    out.language = program.state.language;
    out.direct_video = program.platform.windows.direct_video;
    out.attrs = program.attrs;
    return out;
}

inline bool same_attributes(const DisplayAttributes& a, const DisplayAttributes& b) {
    return a.main_text == b.main_text && a.frame_border == b.frame_border &&
           a.intro_text == b.intro_text && a.primary_text == b.primary_text &&
           a.secondary_text == b.secondary_text && a.today_primary == b.today_primary &&
           a.today_secondary == b.today_secondary && a.holiday_label == b.holiday_label &&
           a.dialog_text == b.dialog_text && a.dialog_border == b.dialog_border &&
           a.prompt_text == b.prompt_text;
}

// Empty when the run is what the command line asks for, else what differs.
// A message or the help text: exactly those bytes, status 1 (0 for --help and
// --version), nothing drawn and
// the display never taken. A run: nothing printed, the display taken, the
// settings applied, and the run ended at the first key wait (the introduction's,
// or the command loop's under -u) because the script is empty.
inline std::string check_switch_run(const std::vector<std::string>& args, const SwitchRun& r) {
    const ExpectedSwitches e = expected_switches(args);
    const bool linux_word =
        e.result == SwitchResult::long_help || e.result == SwitchResult::version;
    if (r.status != (linux_word ? 0 : 1)) return "exit status " + std::to_string(r.status);
    const std::string want = expected_console(e.result);
    if (r.console != want)
        return "console printed \"" + r.console + "\", expected \"" + want + "\"";
    if (e.result != SwitchResult::run) {
        if (r.begun) return "the display was taken after a message";
        if (!r.screen_untouched) return "something was drawn after a message";
        if (r.command_waits != 0) return "the command loop ran after a message";
        return "";
    }
    if (!r.begun) return "the program did not start";
    if (r.language != e.language) return "wrong orientation";
    if (r.direct_video != e.direct_video) return "wrong screen output setting";
    DisplayAttributes attrs = stored_display_attributes();
    if (e.black_and_white) apply_black_and_white(attrs);
    if (!same_attributes(r.attrs, attrs)) return "wrong display attributes";
    if (r.command_waits != (e.skip_intro ? 1 : 0))
        return "command loop reached " + std::to_string(r.command_waits) + " times";
    if (r.keys_read != 0) return "a key was read from an empty script";
    return "";
}

// The arguments as a C++ initialiser, bytes outside printable ASCII escaped,
// so that a failing input can be pasted into the regression table.
inline std::string describe_args(const std::vector<std::string>& args) {
    std::string out = "{";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i != 0) out += ", ";
        out += '"';
        for (const char c : args[i]) {
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0x20 && b < 0x7F && c != '"' && c != '\\') {
                out += c;
            } else {
                static constexpr std::string_view HEX = "0123456789abcdef";
                out += "\\x";
                out += HEX[b >> 4];
                out += HEX[b & 0x0F];
                out += "\" \"";  // ends the escape before a following hex digit
            }
        }
        out += '"';
    }
    return out + "}";
}

}  // namespace orv::fuzzing
