/*
 * Turns the loaded terminfo entry into plain values and finished byte strings. The readers of the
 * entry depend on the library's current terminal, so setupterm must have succeeded before they
 * run. Strings pass through the delay remover on their way out and are returned as copies.
 * Parameterised strings are then expanded by a small stack interpreter that keeps all its state in
 * the call; whatever it declines goes to the library's tiparm.
 */
#include "platform/terminal/terminal_database.h"

#include <term.h>

#include <array>
#include <cstring>
#include <limits>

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
    // Set by a digit on either side of the point, so "$<.5>" counts as a delay while "$<>" and
    // "$<.>" stay in the text.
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
    // Nothing before the first "$<" can be a delay; most strings have none.
    const std::size_t first = text.find("$<");
    if (first == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    out.append(text.substr(0, first));
    text.remove_prefix(first);
    while (!text.empty()) {
        if (const std::size_t n = padding_length(text); n != 0) {
            text.remove_prefix(n);
            continue;
        }
        // A "$<" that begins no delay loses only its '$' to the output before the search goes on,
        // so a real delay right behind it is still found: "$<$<5>" becomes "$<". What has been
        // copied is not examined again.
        out.push_back(text.front());
        text.remove_prefix(1);
    }
    return out;
}

bool takes_string_parameter(std::string_view cap) {
    std::size_t i = 0;
    while (i < cap.size()) {
        // A lone '%' at the very end names no operation, and the loop ends there.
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
        // The colour in "%p1%.3s" shows the path: 'p' is passed as one character, '1' as plain
        // text, then ".3" is skipped and the 's' found. In "%%s" the second '%' is consumed as the
        // operation, so the 's' after it is plain text and does not count.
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
    // tigetstr's own answers for "absent" (null) and "not a string" (-1).
    return database_string(tigetstr(name));
}

std::string database_string(const char* value) {
    // Absent (null) and cancelled (-1) alike.
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return without_padding(value);
}

int database_colours() {
    // The entry's numbers as term.h shows them are shorts: a count beyond
    // that (a direct-colour entry's 0x1000000) stands there as the largest
    // short, and only the library has the whole number.
    const int colours = max_colors;
    // The library marks absent and cancelled numbers with different negative values; callers see
    // just -1.
    if (colours < 0) return -1;
    if (colours >= std::numeric_limits<short>::max()) return tigetnum("colors");
    return colours;
}

bool database_extended_flag(const char* name) {
    const TERMTYPE& entry = cur_term->type;
    // The extended booleans come after the standard ones; their names lead
    // the extended names.
    const int first = entry.num_Booleans - entry.ext_Booleans;
    for (int i = 0; i < entry.ext_Booleans; ++i) {
        const char* extended = entry.ext_Names[i];
        // The value must equal 1 and not merely be nonzero, since a cancelled boolean is stored as
        // a nonzero marker.
        if (extended != nullptr && std::strcmp(extended, name) == 0)
            return entry.Booleans[first + i] == 1;
    }
    return false;
}

}  // namespace orv

namespace orv {

bool expand_numeric(std::string_view cap, int p1, int p2, std::string& out) {
    bool names_a_parameter = false;
    for (std::size_t k = 0; k + 1 < cap.size() && !names_a_parameter; ++k)
        names_a_parameter = cap[k] == '%' && cap[k + 1] == 'p';
    // Parameters reach the stack through %p alone. Without one, a %d would find the stack empty
    // and print 0 whatever p1 is.
    if (!names_a_parameter) return false;
    const std::size_t out_before = out.size();
    // The caller's text before out_before survives a failure, while a half-written expansion is
    // cut off again.
    auto fail = [&] {
        out.resize(out_before);
        return false;
    };
    std::array<int, 2> params{p1, p2};
    std::array<long, 16> stack{};
    std::size_t depth = 0;
    bool overflow = false;
    // A push cannot end the expansion from inside the lambda, so a seventeenth value is dropped
    // and flagged, and the main loop fails once the operation is done.
    auto push = [&](long v) {
        if (depth == stack.size()) {
            overflow = true;
            return;
        }
        stack[depth++] = v;
    };
    // An empty stack gives 0.
    auto pop = [&]() -> long { return depth == 0 ? 0 : stack[--depth]; };
    // From just after a %t or %e: past the %e (when `to_else`) or the %; of
    // the same conditional, nested ones passed whole.
    auto skip = [&](std::size_t i, bool to_else) {
        // Counts conditionals opened inside the skipped text, so that their %e and %; are not
        // taken for the ones sought.
        int nesting = 0;
        while (i + 1 < cap.size()) {
            if (cap[i] != '%') {
                ++i;
                continue;
            }
            const char op = cap[i + 1];
            i += 2;
            if (op == '?') {
                ++nesting;
            } else if (op == ';') {
                // Also ends a search for %e: a false condition with no else part yields nothing.
                if (nesting == 0) return i;
                --nesting;
            } else if (op == 'e' && nesting == 0 && to_else) {
                return i;
            } else if (op == '\'') {
                i += 2;  // the character and its closing quote
            }
        }
        return cap.size();
    };
    std::size_t i = 0;
    while (i < cap.size()) {
        const char c = cap[i++];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i >= cap.size()) return fail();
        const char op = cap[i++];
        switch (op) {
            case '%':
                out += '%';
                break;
            case 'd': {
                std::array<char, 24> digits{};
                long v = pop();
                const bool negative = v < 0;
                // Negating in unsigned arithmetic keeps the most negative long defined. Digits
                // come out lowest first and are written backwards: -120 collects 0, 2, 1 and
                // prints "-120".
                unsigned long u =
                    negative ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
                std::size_t n = 0;
                do {
                    digits[n++] = static_cast<char>('0' + u % 10);
                    u /= 10;
                } while (u > 0);
                if (negative) out += '-';
                while (n > 0) out += digits[--n];
                break;
            }
            case 'c': {
                const long v = pop();
                // The low byte is what gets written, so 256 fails just as 0 does; either would put
                // a NUL into the sequence.
                if ((v & 0xFF) == 0) return fail();
                out += static_cast<char>(v);
                break;
            }
            case 'p':
                // Only two numbers are ever passed: the library would read a
                // third from beyond its arguments.
                if (i >= cap.size() || (cap[i] != '1' && cap[i] != '2')) return fail();
                push(params[static_cast<std::size_t>(cap[i++] - '1')]);
                break;
            case '\'':
                if (i + 1 >= cap.size() || cap[i + 1] != '\'') return fail();
                // Going through unsigned char keeps bytes from 0x80 up positive. In "%p1%' '%+%c"
                // with p1 = 1 this pushes 32, and the sum 33 is written as '!'.
                push(static_cast<unsigned char>(cap[i]));
                i += 2;
                break;
            case '{': {
                long v = 0;
                std::size_t digits = 0;
                // Nine digits fit a long of any size. A tenth is left unread, so the test for '}'
                // below fails.
                while (i < cap.size() && cap[i] >= '0' && cap[i] <= '9' && digits < 9) {
                    v = v * 10 + (cap[i++] - '0');
                    ++digits;
                }
                if (digits == 0 || i >= cap.size() || cap[i] != '}') return fail();
                ++i;
                push(v);
                break;
            }
            // Changes the parameters, not the stack, so it acts on later %p only: "%i%p1%d;%p2%d"
            // with 4 and 9 gives "5;10".
            case 'i':
                ++params[0];
                ++params[1];
                break;
            case '+':
            case '-':
            case '*':
            case '/':
            case 'm':
            case '&':
            case '|':
            case '^':
            case '=':
            case '<':
            case '>':
            case 'A':
            case 'O': {
                // The right operand was pushed last and comes off first: "%p1%p2%-" with 10 and 3
                // gives 7.
                const long b = pop();
                const long a = pop();
                long r = 0;
                switch (op) {
                    case '+':
                        r = a + b;
                        break;
                    case '-':
                        r = a - b;
                        break;
                    case '*':
                        r = a * b;
                        break;
                    case '/':
                        if (b == 0) return fail();
                        r = a / b;
                        break;
                    case 'm':
                        if (b == 0) return fail();
                        r = a % b;
                        break;
                    case '&':
                        r = a & b;
                        break;
                    case '|':
                        r = a | b;
                        break;
                    case '^':
                        r = a ^ b;
                        break;
                    case '=':
                        r = a == b;
                        break;
                    case '<':
                        r = a < b;
                        break;
                    case '>':
                        r = a > b;
                        break;
                    case 'A':
                        r = a != 0 && b != 0;
                        break;
                    default:
                        r = a != 0 || b != 0;
                        break;
                }
                push(r);
                break;
            }
            case '!':
                push(pop() == 0);
                break;
            case '~':
                push(~pop());
                break;
            case '?':
                break;
            case 't':
                // A true condition simply runs on into its part. In "%?%p1%t1%e%p2%t2%e3%;" with
                // p1 = 0 and p2 = 5, the skip lands on %p2, that second test holds, "2" is
                // written, and the next %e jumps past %;.
                if (pop() == 0) i = skip(i, true);
                break;
            case 'e':
                // Reached at the end of the part taken: the rest is passed.
                i = skip(i, false);
                break;
            case ';':
                break;
            default:
                return fail();
        }
        if (overflow) return fail();
    }
    return true;
}

std::string expand_capability(const std::string& cap, int p1, int p2) {
    std::string out;
    // A successful expansion may be empty and is still final. After a failure out is empty again,
    // ready for the library's answer.
    if (cap.empty() || expand_numeric(cap, p1, p2, out)) return out;
    // Capabilities for which takes_string_parameter is true must be kept away from here, as tiparm
    // would read p1 or p2 as an address. Its result lives in the library's own buffer, hence the
    // copy.
    const char* text = tiparm(cap.c_str(), p1, p2);
    if (text != nullptr) out = text;
    return out;
}

}  // namespace orv
