// The command line of orv-print: which screen to print (date, switches of orv,
// key script), in which format and where.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "print/writer/result.h"

namespace orv {

enum class PrintFormat : int16_t { text, ansi, html, png };

// The civil years a printed date may fall in: the years whose months orv
// shows as they are at start-up (outside them it shows the nearest end of the
// range instead, which would print a month other than the one asked for).
inline constexpr int16_t PRINT_YEAR_FIRST = 1;
inline constexpr int16_t PRINT_YEAR_LAST = 6238;

struct PrintRequest {
    std::optional<LocalDate> date;          // none: today, local time
    std::vector<uint16_t> keys;             // key words of the script
    std::optional<PrintFormat> format;      // none: chosen by where it goes
    std::string output;                     // empty: standard output
    std::vector<std::string> orv_switches;  // the arguments after "--"
    bool bidi_marks = false;                // each text line wrapped in LRO..PDF
    // The dates file orv reads at start-up: --dates FILE, or (orv-print's
    // main) the user's own when the option is not given; none: no file.
    std::optional<std::string> dates;
};

// What a valid command line asks for: a screen, the usage text or the version.
struct PrintArguments {
    PrintRequest request;
    bool usage = false;    // --help
    bool version = false;  // --version
};

// Reads the arguments after the program name: --date YYYY-MM-DD, --keys
// SCRIPT, --format text|ansi|html|png, --output FILE, --dates FILE (each also as
// --NAME=VALUE; a repeated option takes its last value), --bidi-marks (text
// and ansi only), --help, --version, and "--" followed by orv's own switches.
// The first problem found is the error (one line without the program's name).
Result<PrintArguments> parse_print_arguments(std::span<const std::string_view> args);

// The civil date written YYYY-MM-DD, a real date in PRINT_YEAR_FIRST..
// PRINT_YEAR_LAST; none otherwise.
std::optional<LocalDate> parse_print_date(std::string_view text);

// The text's characters with every byte outside printable ASCII shown as '?',
// so that a message that quotes user input stays on one line.
std::string printable(std::string_view text);

// The usage text for --help, lines ended by newlines.
std::string print_usage();

// The line --version prints: the program's name and version, newline ended.
std::string print_version();

}  // namespace orv
