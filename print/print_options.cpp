/*
 * Reads orv-print's arguments in one pass from left to right into a PrintArguments, and holds the
 * usage and version texts. Each value is checked as it is met, by the small parsers for dates,
 * formats and key names, and the first bad one ends the pass with an error. What depends on two
 * options together is checked after the loop, so their order on the command line does not matter.
 * User input quoted in a message goes through printable first.
 */
#include "print/print_options.h"

#include <chrono>

#include "platform/headless_backend.h"
#include "shell/version.h"

namespace orv {

namespace {

// These names are compared whole, so an abbreviation such as --form is an unknown option. The
// usage text and some messages spell them out again and must be changed along with them.
constexpr std::string_view OPTION_DATE = "--date";
constexpr std::string_view OPTION_KEYS = "--keys";
constexpr std::string_view OPTION_FORMAT = "--format";
constexpr std::string_view OPTION_OUTPUT = "--output";
constexpr std::string_view OPTION_DATES = "--dates";

bool is_digit(char c) {
    // Comparing directly is defined for negative char values as well, which std::isdigit does not
    // accept.
    return c >= '0' && c <= '9';
}

// Expects digits only, checked by the caller; the longest field is a year of four, so the value
// stays within 9999 and cannot overflow.
int digits_value(std::string_view digits) {
    int value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    return value;
}

std::optional<PrintFormat> parse_format(std::string_view name) {
    // The match is exact and case-sensitive: "PNG" gives none.
    if (name == "text") return PrintFormat::text;
    if (name == "ansi") return PrintFormat::ansi;
    if (name == "html") return PrintFormat::html;
    if (name == "png") return PrintFormat::png;
    return std::nullopt;
}

// The first name of `script` that parse_key_script does not know; empty when
// every name is known.
std::string_view unknown_key_name(std::string_view script) {
    // Walks the script name by name: i stands just after the last name tried, start and end
    // enclose the next one. For "F1  Foo" the second round finds start 4 and end 7 and returns
    // "Foo".
    std::size_t i = 0;
    while (i < script.size()) {
        const std::size_t start = script.find_first_not_of(" \t\r\n", i);
        if (start == std::string_view::npos) break;
        std::size_t end = script.find_first_of(" \t\r\n", start);
        if (end == std::string_view::npos) end = script.size();
        const std::string_view name = script.substr(start, end - start);
        // The result is a view into the script, so it is valid only as long as the caller's text.
        if (!parse_key_script(name)) return name;
        i = end;
    }
    return {};
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c < 0x20 || c > 0x7E) c = '?';
    }
    return out;
}

std::optional<LocalDate> parse_print_date(std::string_view text) {
    // The length is tested first, so that the fixed positions read below all exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Only the dashes' positions 4 and 7 are left out. Signs and blanks fail here, so digits_value
    // sees nothing but digits.
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!is_digit(text[i])) return std::nullopt;
    }
    const int y = digits_value(text.substr(0, 4));
    const int m = digits_value(text.substr(5, 2));
    const int d = digits_value(text.substr(8, 2));
    const std::chrono::year_month_day ymd{std::chrono::year{y},
                                          std::chrono::month{static_cast<unsigned>(m)},
                                          std::chrono::day{static_cast<unsigned>(d)}};
    // ok() refuses days the month lacks, such as 2023-02-29, and month or day 00. It accepts year
    // 0, which the range test then turns away.
    if (!ymd.ok() || y < PRINT_YEAR_FIRST || y > PRINT_YEAR_LAST) return std::nullopt;
    return LocalDate{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d)};
}

Result<PrintArguments> parse_print_arguments(std::span<const std::string_view> args) {
    PrintArguments out;
    PrintRequest& r = out.request;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            // Everything after "--" is copied unread, even words that look like options of
            // orv-print; orv's own switches are judged later, in capture_screen.
            r.orv_switches.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (arg == "--help") {
            // The loop goes on, so a wrong argument after --help is still an error. The same holds
            // for --version.
            out.usage = true;
            continue;
        }
        if (arg == "--version") {
            out.version = true;
            continue;
        }
        if (arg == "--bidi-marks") {
            r.bidi_marks = true;
            continue;
        }
        // --NAME VALUE or --NAME=VALUE.
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // The first '=' splits, so a value may itself contain one: "--output=a=b" gives the name
        // "--output" and the value "a=b".
        if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != arg.npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        // The name is tested before a value is looked for, so an unknown last option is reported
        // as unknown, not as lacking a value. Bare words, orv switches placed before "--", and
        // flags given a value, such as --help=1, end here too.
        if (name != OPTION_DATE && name != OPTION_KEYS && name != OPTION_FORMAT &&
            name != OPTION_OUTPUT && name != OPTION_DATES) {
            return Error{"unknown option '" + printable(arg) + "' (see --help)"};
        }
        if (!value) {
            if (i + 1 >= args.size())
                return Error{"option " + std::string(name) + " needs a value"};
            // The next argument is taken whatever it looks like: in "--keys -- -le" the "--"
            // becomes the key script and does not start orv's switches. The increment keeps the
            // loop from reading the value as an option.
            value = args[++i];
        }

        if (name == OPTION_DATE) {
            r.date = parse_print_date(*value);
            if (!r.date) {
                return Error{"--date '" + printable(*value) +
                             "' is not a date YYYY-MM-DD in the years 0001..6238"};
            }
        } else if (name == OPTION_KEYS) {
            // The parser's empty result does not tell which name failed, so the error path
            // searches the script again with unknown_key_name.
            const std::optional<std::vector<uint16_t>> keys = parse_key_script(*value);
            if (!keys) {
                return Error{"--keys: unknown key name '" + printable(unknown_key_name(*value)) +
                             "'"};
            }
            r.keys = *keys;
        } else if (name == OPTION_FORMAT) {
            r.format = parse_format(*value);
            if (!r.format) {
                return Error{"--format '" + printable(*value) +
                             "' is not one of text, ansi, html, png"};
            }
        } else if (name == OPTION_DATES) {
            if (value->empty()) return Error{"--dates needs a file name"};
            r.dates = std::string(*value);
        } else {
            // An empty output stands for standard output in PrintRequest, so "--output=" is
            // refused rather than read as that.
            if (value->empty()) return Error{"--output needs a file name"};
            r.output = std::string(*value);
        }
    }
    // With no format named the marks are accepted, because chosen_format then picks only ansi or
    // text.
    if (r.bidi_marks && r.format &&
        (*r.format == PrintFormat::html || *r.format == PrintFormat::png)) {
        return Error{"--bidi-marks applies to the text and ansi formats only"};
    }
    return out;
}

std::string print_version() {
    return std::string("orv-print ") + ORV_VERSION + "\n";
}

std::string print_usage() {
    // The years are written out here and in the --date message; both must follow PRINT_YEAR_FIRST
    // and PRINT_YEAR_LAST when those change.
    return "usage: orv-print [--date YYYY-MM-DD] [--keys \"KEYS\"] [--format text|ansi|html|png]\n"
           "                 [--output FILE] [--dates FILE] [--bidi-marks] [-- SWITCHES]\n"
           "       orv-print --help | --version\n"
           "\n"
           "Runs orv on the date (default: today, local time) with its switches (-le, -lh,\n"
           "-sd, -sb, -b; the introduction is always skipped), types the keys, and prints\n"
           "the screen it shows when the keys run out.\n"
           "\n"
           "  --date     a civil date in the years 0001..6238\n"
           "  --keys     key names separated by blanks: F1..F10, Left, Right, Up, Down,\n"
           "             Enter, Esc, Backspace, or one printable character\n"
           "  --format   text: 25 lines of UTF-8; ansi: the same in colour for a terminal;\n"
           "             html: a page with the screen in colour, drawn in its own font;\n"
           "             png: 640 x 350 pixels as an EGA shows it. Default: ansi when\n"
           "             standard output is a terminal, TERM is set and not dumb, no\n"
           "             --output is given and NO_COLOR is unset or empty, else text\n"
           "  --output   write to FILE instead of standard output: a file is replaced\n"
           "             whole (keeping its owner, mode and links) or left untouched\n"
           "             on an error; a device, pipe or /dev/stdout is written through\n"
           "  --dates    the dates file whose dates orv marks in the grid and lists on F8\n"
           "             (default: the user's own, $XDG_CONFIG_HOME/orvanel/dates, when it\n"
           "             exists); a file that cannot be taken shows orv's notice\n"
           "  --bidi-marks\n"
           "             wrap each line of text or ansi output in U+202D..U+202C so\n"
           "             that bidi-aware viewers keep the order drawn\n"
           "  --help     print this text\n"
           "  --version  print the program's name and version\n"
           "\n"
           "Exit status: 0 when the screen was printed, 2 on any error (one line on\n"
           "standard error, nothing printed).\n";
}

}  // namespace orv
