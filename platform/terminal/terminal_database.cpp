#include "platform/terminal/terminal_database.h"

#include <term.h>

namespace orv {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the delay that `text` begins with ("$<5>", "$<2.5*/>"); 0
// when it does not begin one.
std::size_t padding_length(std::string_view text) {
    if (!text.starts_with("$<")) return 0;
    std::size_t i = 2;
    bool digits = false;
    while (i < text.size() && is_digit(text[i])) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) {
            ++i;
            digits = true;
        }
    }
    while (i < text.size() && (text[i] == '*' || text[i] == '/')) ++i;
    if (!digits || i >= text.size() || text[i] != '>') return 0;
    return i + 1;
}

}  // namespace

std::string without_padding(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        if (const std::size_t n = padding_length(text); n != 0) {
            text.remove_prefix(n);
            continue;
        }
        out.push_back(text.front());
        text.remove_prefix(1);
    }
    return out;
}

bool takes_string_parameter(std::string_view cap) {
    std::size_t i = 0;
    while (i < cap.size()) {
        if (cap[i++] != '%' || i >= cap.size()) continue;
        const char op = cap[i];
        if (op == '\'') {
            // A character constant %'c': its character is no operation.
            i += 3;
            continue;
        }
        if (op == '{') {
            while (i < cap.size() && cap[i] != '}') ++i;
            continue;
        }
        if (op == 'l') return true;
        // %[[:]flags][width[.precision]][doxXs]; any other operation is one
        // character, its operand (%p1, %Pa, %ga) a plain one after it.
        std::size_t j = i;
        if (cap[j] == ':') ++j;
        while (j < cap.size() && (cap[j] == '-' || cap[j] == '+' || cap[j] == '#' || cap[j] == ' '))
            ++j;
        while (j < cap.size() && (is_digit(cap[j]) || cap[j] == '.')) ++j;
        if (j < cap.size() && cap[j] == 's') return true;
        i = j + 1;
    }
    return false;
}

std::string terminal_string(const char* name) {
    const char* s = tigetstr(name);
    // tigetstr's own answers for "absent" (null) and "not a string" (-1).
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return without_padding(s);
}

}  // namespace orv
