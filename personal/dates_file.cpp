/*
 * Parses a text of personal dates line by line into entries, and gives up at the first faulty line
 * with an error of the form file:line: message. read_dates checks a line's bytes, then chooses a
 * reader by how the line starts: a digit, a kind's word, or otherwise a month's name. The readers
 * take words off views into the caller's text, copy what an entry keeps, and return errors without
 * a position, which read_dates adds. A yearly event's day is checked here only against the month's
 * greatest length; event_date later tells whether a given year has it.
 */
#include "personal/dates_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "calendar/hebrew_calendar.h"
#include "date/hebrew_text_utf8.h"

namespace orv::personal {
namespace {

// The order must be that of DateKind: kind_word indexes this table with a kind, and read_dates
// casts a found position back to one.
constexpr std::array<std::string_view, 4> KIND_WORDS = {"yahrzeit", "birthday", "anniversary",
                                                        "event"};
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
// The limit for a day before its month is known; read_month_day then applies the month's own
// limit.
constexpr int LONGEST_MONTH = 30;
constexpr const char* NOT_UTF8 = "bytes that are not UTF-8";

// Line ends and the no-break space are not blanks, so a no-break space stays part of its word.
bool blank(char c) {
    return c == ' ' || c == '\t';
}

// The test for empty is needed because all_of is true of an empty range; a missing word must not
// pass as a number.
bool digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value of a word of at most nine digits.
int number_of(std::string_view digit_text) {
    // Nine digits stay below the largest 32-bit int, so nothing overflows here. Callers check
    // digits() and the length first.
    int value = 0;
    for (const char c : digit_text) value = value * 10 + (c - '0');
    return value;
}

// The result views the same characters as `text`, and is empty when there are only blanks.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The first blank-separated word of `rest`, taken off it.
std::string_view take_word(std::string_view& rest) {
    // With nothing left, the word comes back empty and is no error, so callers test for that.
    // Blanks inside the remainder are kept: "5 Nissan  x" gives "5" and leaves "Nissan  x".
    rest = trimmed(rest);
    std::size_t end = 0;
    while (end < rest.size() && !blank(rest[end])) ++end;
    const std::string_view word = rest.substr(0, end);
    rest = trimmed(rest.substr(end));
    return word;
}

// `text` is this function's own copy of the view, so the caller's is not consumed. The words point
// into the caller's characters and must not outlive them.
std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    while (!trimmed(text).empty()) words.push_back(take_word(text));
    return words;
}

// Changes only A to Z, byte for byte, so Hebrew text passes through and positions found in the
// input hold in the result.
std::string lower_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// What is wrong with the bytes of a line, if anything: a NUL, a sequence that
// is not UTF-8 (overlong forms, surrogates and code points past U+10FFFF
// included), or a control character other than the tab, which a terminal
// would act on. Columns count bytes from 1.
std::optional<std::string> byte_fault(std::string_view line) {
    std::size_t i = 0;
    // Reads `i` when called. As `i` moves on only after a whole character, a fault inside a
    // sequence is reported at its first byte.
    const auto at = [&](const char* what) { return what + (" at byte " + std::to_string(i + 1)); };
    while (i < line.size()) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b >= 0x20 && b < 0x7F) {
            ++i;
            continue;
        }
        if (b == 0) return at("a NUL byte");
        // What remains below 0x80 is 0x01 to 0x1F and 0x7F; the tab is the one let through.
        if (b < 0x80) {
            if (b == '\t') {
                ++i;
                continue;
            }
            char code[8];
            std::snprintf(code, sizeof code, "%02X", b);
            return at((std::string("a control character (0x") + code + ")").c_str());
        }
        std::size_t length = 0;
        char32_t cp = 0;
        // Starts at C2 because C0 and C1 could only encode values below 0x80, which take one byte.
        // The mask keeps the lead byte's payload: D7 90 gives 0x17, then 0x17 << 6 | 0x10 =
        // U+05D0.
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            cp = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            cp = b & 0x0Fu;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            cp = b & 0x07u;
        } else {
            return at(NOT_UTF8);
        }
        // Must come before the loop below, which reads length - 1 bytes past `i`; a line may end
        // in the middle of a sequence.
        if (i + length > line.size()) return at(NOT_UTF8);
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(line[i + k]);
            if ((c & 0xC0u) != 0x80u) return at(NOT_UTF8);
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // Overlong two-byte forms were refused by their lead byte, so only the longer ones are
        // tested: E0 80 80 decodes to 0, below 0x800. The upper bound is needed since F4 90 80 80
        // gives 0x110000.
        const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
        if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return at(NOT_UTF8);
        // The C1 controls, which a terminal may take as escapes (U+009B as CSI).
        if (cp >= 0x80 && cp <= 0x9F) {
            char code[12];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
            return at((std::string("a control character (") + code + ")").c_str());
        }
        i += length;
    }
    return std::nullopt;
}

// The most days `month` has in any year: 30 for Cheshvan and Kislev, which
// have it in a complete year, and for Adar I; the lengths are the calendar's
// own, over twenty years, among which are complete and leap ones.
int longest_days(HebrewMonth month) {
    static const std::array<int, 13> LONGEST = [] {
        std::array<int, 13> longest{};
        for (int16_t year = 5780; year < 5800; ++year) {
            const YearShape shape = year_shape(year);
            for (int16_t index = 0; index < shape.month_count; ++index) {
                const auto m = static_cast<std::size_t>(month_at(index, shape.month_count));
                longest[m] = std::max<int>(longest[m], shape.month_lengths[index]);
            }
        }
        return longest;
    }();
    return LONGEST[static_cast<std::size_t>(month)];
}

// The name of a month for messages, as orv-date writes it: Adar II is written
// Adar, as a common year's.
std::string month_label(HebrewMonth month) {
    if (month == HebrewMonth::adar_i) return "Adar I";
    return date::month_name_en(static_cast<int>(month), COMMON_YEAR_MONTHS);
}

// A day of a month of every year, written as its words; the error says
// what is wrong, without the line.
Result<std::pair<HebrewMonth, int16_t>> read_month_day(std::string_view month_text,
                                                       std::string_view day_text) {
    // The length is tested before number_of runs, so a long run of digits cannot overflow. It also
    // refuses "007".
    if (!digits(day_text) || day_text.size() > 2)
        return Error{quoted(day_text) + " is not a day 1..30"};
    const int day = number_of(day_text);
    if (day < 1 || day > LONGEST_MONTH) return Error{quoted(day_text) + " is not a day 1..30"};
    const std::optional<date::MonthName> name = date::read_month_name(month_text);
    // Asked only after the name lookup has failed, to give a number in the month's place its own
    // explanation.
    if (!name && digits(month_text))
        return Error{quoted(month_text) +
                     " is not a month's name (a month is named, since its number shifts in a "
                     "leap year)"};
    if (!name) return Error{quoted(month_text) + " is not a month's name"};
    const int longest = longest_days(name->month);
    if (day > longest) {
        std::string what =
            month_label(name->month) + " has " + std::to_string(longest) + " days in every year";
        if (name->month == HebrewMonth::adar) what += " (30 Adar I is written Adar I)";
        return Error{what};
    }
    return std::pair{name->month, static_cast<int16_t>(day)};
}

// KIND DATE [after-sunset]: TEXT, with `rest` the line after the kind's word.
Result<DatesEntry> read_own_line(DateKind kind, std::string_view rest) {
    // The first colon ends the head, so later ones belong to the text: "event 5 Nissan: dinner at
    // 7:30" keeps "dinner at 7:30".
    const std::size_t colon = rest.find(':');
    const std::string kind_name(kind_word(kind));
    if (colon == std::string_view::npos) {
        return Error{"no ':' before the text (" + kind_name +
                     (kind == DateKind::event ? " DAY MONTH: TEXT)" : " YYYY-MM-DD: TEXT)")};
    }
    const std::vector<std::string_view> head = words_of(rest.substr(0, colon));
    DatesEntry entry;
    entry.kind = kind;
    entry.text = std::string(trimmed(rest.substr(colon + 1)));
    if (kind == DateKind::event) {
        if (head.size() < 2)
            return Error{"an event takes a day and a month (event DAY MONTH: TEXT)"};
        // The day is the first word when it is a number, otherwise the last.
        const bool day_first = digits(head.front());
        if (!day_first && !digits(head.back())) {
            return Error{
                "no day (a number 1..30) before or after the month "
                "(event DAY MONTH: TEXT)"};
        }
        const std::string_view day = day_first ? head.front() : head.back();
        // "30 Adar I" and "Adar I 30" both give the day 30 and the words Adar, I. With at least
        // two words in the head, the month is never empty. If both ends are numbers the first is
        // the day, and read_month_day refuses a month that is a number.
        const auto month_words = day_first ? std::vector(head.begin() + 1, head.end())
                                           : std::vector(head.begin(), head.end() - 1);
        std::string month;
        // Joined by single blanks, so runs of blanks or tabs between the words do not reach the
        // name lookup.
        for (const std::string_view w : month_words) {
            if (!month.empty()) month += ' ';
            month += w;
        }
        const auto read = read_month_day(month, day);
        if (!read) return Error{read.error()};
        entry.month = read->first;
        entry.day = read->second;
    } else {
        if (head.empty()) return Error{"no date before ':' (" + kind_name + " YYYY-MM-DD: TEXT)"};
        const Result<date::CivilDay> day = date::read_civil_day(head.front());
        if (!day) return Error{day.error()};
        entry.civil = *day;
        std::string mark;
        // Everything after the date is one mark, which lets "after sunset" be written as two
        // words. The comparison ignores case, but the error quotes the mark as written.
        for (std::size_t i = 1; i < head.size(); ++i) {
            if (!mark.empty()) mark += ' ';
            mark += head[i];
        }
        const std::string lowered = lower_ascii(mark);
        if (lowered == "after-sunset" || lowered == "after sunset") {
            entry.after_sunset = true;
        } else if (!mark.empty()) {
            return Error{"'" + mark + "' after the date: only after-sunset may stand there"};
        }
    }
    // Tested last, so a fault in the date is reported before a missing text.
    if (entry.text.empty()) return Error{"no text after ':'"};
    return entry;
}

// MONTH DAY YEAR TEXT, a yahrzeit on a civil date in hebcal -Y's order.
Result<DatesEntry> read_yahrzeit_line(std::string_view rest) {
    // Each call shortens `rest`, so the order of these three is the order of the fields, and what
    // is left is the text. From "3 14 1990 Grandfather" come month 3, day 14 and year 1990. A
    // missing field is an empty word, which digits() refuses below.
    const std::string_view month = take_word(rest);
    const std::string_view day = take_word(rest);
    const std::string_view year = take_word(rest);
    if (!digits(month) || month.size() > 2)
        return Error{quoted(month) + " is not a month 1..12 (MONTH DAY YEAR TEXT)"};
    if (!digits(day) || day.size() > 2)
        return Error{quoted(day) + " is not a day 1..31 (MONTH DAY YEAR TEXT)"};
    if (!digits(year) || year.size() > 5)
        return Error{quoted(year) + " is not a year (MONTH DAY YEAR TEXT)"};
    const date::CivilDay civil{std::chrono::year{number_of(year)},
                               std::chrono::month{static_cast<unsigned>(number_of(month))},
                               std::chrono::day{static_cast<unsigned>(number_of(day))}};
    const auto written = [&] {
        return std::string(month) + " " + std::string(day) + " " + std::string(year);
    };
    // The checks above look only at the form of month and day; this one refuses a month 13 or 2
    // 30.
    if (!civil.ok()) return Error{written() + " (month day year) is not a day of the calendar"};
    if (!date::in_civil_range(civil))
        return Error{written() + " (month day year) is outside the supported years 1..9999"};
    DatesEntry entry;
    entry.kind = DateKind::yahrzeit;
    entry.civil = civil;
    entry.text = std::string(rest);
    return entry;
}

// MONTH DAY TEXT, an event of every year in hebcal -I's order; `first` is the
// line's first word.
Result<DatesEntry> read_event_line(std::string_view first, std::string_view rest) {
    const std::string_view day = take_word(rest);
    // Tested before the day, so that an unknown first word gets the message listing the kinds. The
    // month is one word here: "Adar I 30 ..." would take "I" as the day and fail.
    if (!date::read_month_name(first)) {
        return Error{quoted(first) +
                     " is neither a kind (yahrzeit, birthday, anniversary, event) nor a month's "
                     "name"};
    }
    if (day.empty()) return Error{"no day after the month (MONTH DAY TEXT)"};
    const auto read = read_month_day(first, day);
    if (!read) return Error{read.error()};
    DatesEntry entry;
    entry.kind = DateKind::event;
    entry.month = read->first;
    entry.day = read->second;
    entry.text = std::string(rest);
    return entry;
}

}  // namespace

// The inverse of the lookup in read_dates; the view is of a constant and stays valid.
std::string_view kind_word(DateKind kind) {
    return KIND_WORDS[static_cast<std::size_t>(kind)];
}

Result<DatesFile> read_dates(std::string_view text, std::string_view file) {
    DatesFile result;
    // Must go before the first line is looked at: the mark is valid UTF-8, so byte_fault would let
    // it through, and it would then hide a leading '#' or kind's word.
    if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK)
        text.remove_prefix(BYTE_ORDER_MARK.size());
    // One more than the newlines, as the last line may end without one. Blank lines and comments
    // make this an upper bound.
    result.entries.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
                           1);
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without the test for npos, end + 1 would wrap to 0 on a last line with no newline,
        // nothing would be removed and the loop would not end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Must come before byte_fault, which refuses a carriage return as a control character.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto at = [&](const std::string& what) {
            return Error{std::string(file) + ":" + std::to_string(number) + ": " + what};
        };
        // Runs before trimming, so that byte positions count from the start of the line, and
        // before comments are skipped, so they are checked too.
        if (const std::optional<std::string> fault = byte_fault(line)) return at(*fault);
        line = trimmed(line);
        // Skipped lines have already been counted, so reported numbers match the file.
        if (line.empty() || line.front() == '#') continue;

        std::string_view rest = line;
        // A placeholder; each branch below assigns the real result.
        Result<DatesEntry> entry = Error{""};
        if (line.front() >= '0' && line.front() <= '9') {
            entry = read_yahrzeit_line(rest);
        } else {
            // The kind's word may touch the colon ("birthday1990-..." does not
            // count, "event:" is an event with no date).
            std::size_t word_end = 0;
            while (word_end < rest.size() && !blank(rest[word_end]) && rest[word_end] != ':')
                ++word_end;
            // Lowered only for the comparison with the kinds; the readers get the line as written.
            const std::string first = lower_ascii(rest.substr(0, word_end));
            const auto kind = std::find(KIND_WORDS.begin(), KIND_WORDS.end(), first);
            if (kind != KIND_WORDS.end()) {
                // The position is the kind: "birthday" is found at 1. The remainder still holds
                // the colon, which read_own_line looks for.
                entry = read_own_line(static_cast<DateKind>(kind - KIND_WORDS.begin()),
                                      rest.substr(word_end));
            } else {
                const std::string_view word = take_word(rest);
                entry = read_event_line(word, rest);
            }
        }
        if (!entry) return at(entry.error());
        // Set here because the readers do not know the line's number.
        entry->line = number;
        result.entries.push_back(std::move(*entry));
    }
    return result;
}

std::optional<std::string> dates_file_path(const config::ConfigEnvironment& environment) {
    return config::config_file_path(environment, "dates");
}

std::optional<HebrewDate> event_date(HebrewMonth month, int day, int year) {
    // Narrowed before the calendar is asked, so the year, like the day, must fit 16 bits.
    const auto y = static_cast<int16_t>(year);
    const HebrewDate date =
        hebrew_date(y, month_in_year(month, months_in_year(y)), static_cast<int16_t>(day));
    // A day the year lacks gives no date and is not moved, unlike in anniversary_in: 30 Cheshvan
    // in a year whose Cheshvan has 29 days yields nullopt, not 1 Kislev.
    if (!valid_hebrew_date(date)) return std::nullopt;
    return date;
}

}  // namespace orv::personal
