// Any bytes as a dates file. The reading must never fault, and its outcome
// must hold together: an error is one "FILE:LINE: ..." line naming a line of
// the input; a success lists entries in the order of their lines, each with
// a day its month can have and a civil date in range, each text a part of
// its line, and each line read alone gives its entry again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "personal/dates_file.h"

namespace {

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "dates file: %s\n", why.c_str());
    std::abort();
}

// Line `number` (1..) of `text`, without its newline.
std::string_view line_of(std::string_view text, int number) {
    for (int n = 1; n < number; ++n) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return {};
        text.remove_prefix(end + 1);
    }
    return text.substr(0, text.find('\n'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    const auto read = orv::personal::read_dates(text, "f");
    if (!read) {
        const std::string& e = read.error();
        std::size_t digits = 2;
        while (digits < e.size() && e[digits] >= '0' && e[digits] <= '9') ++digits;
        if (e.rfind("f:", 0) != 0 || digits == 2 || e.compare(digits, 2, ": ") != 0 ||
            e.find('\n') != std::string::npos)
            fail("an error not of the form FILE:LINE: WHAT: " + e);
        const int line = std::atoi(e.c_str() + 2);
        if (line < 1 || line > lines) fail("an error names line " + std::to_string(line));
        return 0;
    }
    int previous = 0;
    for (const orv::personal::DatesEntry& entry : read->entries) {
        if (entry.line <= previous || entry.line > lines)
            fail("entry of line " + std::to_string(entry.line) + " after line " +
                 std::to_string(previous));
        previous = entry.line;
        if (entry.kind == orv::personal::DateKind::event) {
            if (entry.day < 1 || entry.day > 30)
                fail("an event on day " + std::to_string(entry.day));
        } else if (!orv::date::in_civil_range(entry.civil)) {
            fail("a civil date out of range");
        }
        std::string_view line = line_of(text, entry.line);
        if (line.find(entry.text) == std::string_view::npos)
            fail("a text that is not part of its line: " + entry.text);
        // The byte order mark belongs to the file, not to its first line.
        if (entry.line == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        const auto alone = orv::personal::read_dates(line, "f");
        if (!alone || alone->entries.size() != 1)
            fail("line " + std::to_string(entry.line) + " does not read alone");
        orv::personal::DatesEntry again = alone->entries.front();
        again.line = entry.line;
        if (!(again == entry))
            fail("line " + std::to_string(entry.line) + " reads otherwise alone");
    }
    return 0;
}
