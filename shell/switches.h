// The command-line switches: what they ask for, and the help text and error
// messages that end the program before anything is drawn.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "calendar/modes.h"
#include "platform/backend.h"

namespace orv {

// What the switches decide: run, or end with the help text or one message.
enum class SwitchAction : int16_t {
    run,
    help,
    illegal_option,    // an argument without a leading hyphen
    illegal_l_switch,  // -l followed by neither e nor h
    illegal_s_switch,  // -s followed by neither d nor b
    illegal_switch,    // any other letter, or a hyphen alone
    // The words every Linux program takes, --help and --version, each a whole
    // argument: the help text, or the name and version, with status 0.
    long_help,
    version,
};

// The settings for a run; meaningful only when the action is run.
struct SwitchSettings {
    Language language = Language::english;
    int16_t direct_video = 1;
    bool skip_intro = false;
    bool black_and_white = false;
};

struct SwitchOutcome {
    SwitchAction action = SwitchAction::run;
    SwitchSettings settings;
};

// Reads the arguments after the program name from the last to the first, so
// that of two contradicting switches the earlier one on the command line wins.
// Only an argument's first three characters count, letters in either case.
// The first argument met (from the end) that asks for help or is invalid
// decides the action; the arguments before it are never looked at. An
// argument that is exactly --help or --version is met as one more switch.
SwitchOutcome parse_switches(std::span<const std::string_view> args);

// The exit status of an action that ends the program before it starts: 0 for
// --help and --version, 1 for the switches' own help and errors.
int switch_exit_status(SwitchAction action);

// Writes what a help or error action prints on the console; nothing for run.
// "Illegal option.\n" goes out one character at a time with nothing added;
// the other messages are followed by one more newline.
void write_switch_output(Backend& backend, SwitchAction action);

}  // namespace orv
