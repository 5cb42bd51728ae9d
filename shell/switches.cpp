/*
 * Turns the command line into either settings for a run or a reason to stop, and supplies the
 * console text and exit status for the stops. The action in the outcome stays run unless some
 * argument returns early with another one. run_program looks at the action first: it uses the
 * settings only for run, and hands any other action to write_switch_output and then
 * switch_exit_status.
 */
#include "shell/switches.h"

#include <array>
#include <string>

#include "shell/version.h"

namespace orv {

namespace {

// ASCII lower case; other bytes (no locale) pass unchanged.
constexpr char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Character i of the argument as a C string would show it: 0 past its end.
constexpr char char_at(std::string_view arg, std::size_t i) {
    // Lets short arguments go through the same tests without length checks: an empty one fails the
    // hyphen test, "-" falls to the default case, and "-l" has 0 as its third character and is
    // refused.
    return i < arg.size() ? arg[i] : '\0';
}

constexpr std::array<const char*, 8> HELP_LINES = {
    "   -l defines the language orientation:",
    "      -le (default) is for English.",
    "      -lh is for Hebrew.",
    "   -s defines how screen I/O is to be performed:",
    "      -sd (default) is for direct screen I/O.",
    "      -sb uses the system BIOS calls.",
    "   -u skips the introductory output header.",
    "   -b changes display to black/white for laptops.",
};

}  // namespace

SwitchOutcome parse_switches(std::span<const std::string_view> args) {
    SwitchOutcome out;
    // Refers into out, so the final return carries the settings; the early returns copy what was
    // gathered so far.
    SwitchSettings& s = out.settings;
    // For "-le -lh" the loop meets -lh first and sets Hebrew, then -le overwrites it with English.
    for (auto it = args.rbegin(); it != args.rend(); ++it) {
        const std::string_view arg = *it;
        // The whole words are compared before the letters are looked at: "--help" would otherwise
        // reach the switch with a hyphen as its second character and end as illegal_switch.
        if (arg == "--help") return {SwitchAction::long_help, s};
        if (arg == "--version") return {SwitchAction::version, s};
        if (char_at(arg, 0) != '-') return {SwitchAction::illegal_option, s};
        const char third = lower(char_at(arg, 2));
        switch (lower(char_at(arg, 1))) {
            case 'u':
                s.skip_intro = true;
                break;
            case 'b':
                s.black_and_white = true;
                break;
            case 'h':
                return {SwitchAction::help, s};
            case 'l':
                if (third == 'e') {
                    s.language = Language::english;
                } else if (third == 'h') {
                    s.language = Language::hebrew;
                } else {
                    return {SwitchAction::illegal_l_switch, s};
                }
                break;
            case 's':
                if (third == 'd') {
                    s.direct_video = 1;
                } else if (third == 'b') {
                    s.direct_video = 0;
                } else {
                    return {SwitchAction::illegal_s_switch, s};
                }
                break;
            default:
                return {SwitchAction::illegal_switch, s};
        }
    }
    return out;
}

int switch_exit_status(SwitchAction action) {
    return action == SwitchAction::long_help || action == SwitchAction::version ? 0 : 1;
}

void write_switch_output(Backend& backend, SwitchAction action) {
    switch (action) {
        case SwitchAction::run:
            return;
        case SwitchAction::version:
            backend.console_write(std::string("orv ") + ORV_VERSION + "\n");
            return;
        case SwitchAction::help:
        // Both print the same text; they differ only in the exit status, 1 for help and 0 for
        // long_help.
        case SwitchAction::long_help: {
            std::string text = "ORV  Version ";
            text += ORV_VERSION;
            text += "\n\n";
            for (const char* line : HELP_LINES) {
                text += line;
                text += '\n';
            }
            backend.console_write(text);
            return;
        }
        case SwitchAction::illegal_option:
            // The direct console output service takes one character a call;
            // its newline goes out as a single line feed.
            for (const char c : std::string_view("Illegal option.\n")) {
                // The view points at the loop's own copy of the character, which lasts only for
                // this pass.
                backend.console_write(std::string_view(&c, 1));
            }
            return;
        case SwitchAction::illegal_l_switch:
            backend.console_write("Illegal option in l switch\n\n");
            return;
        case SwitchAction::illegal_s_switch:
            backend.console_write("Illegal option in s switch\n\n");
            return;
        case SwitchAction::illegal_switch:
            backend.console_write("Illegal switch.\n\n");
            return;
    }
}

}  // namespace orv
