// The terminal database's strings, read in one place: every sequence the
// terminal backend sends and every key string it reads comes through here,
// its padding removed.
#pragma once

#include <string>
#include <string_view>

namespace orv {

// `text` without its padding: each $<N> of the database's delay syntax (N
// digits with an optional decimal part, then optionally '*' and '/', at least
// one digit in all) is removed. A $< that does not begin such a delay is kept
// as it stands. The delays only matter to hardware terminals; the backend
// writes to terminals that need none, and tputs is not used.
std::string without_padding(std::string_view text);

// Whether parameterised capability `cap` reads a parameter as a string (%s,
// or %l for a string's length, in any printf form: %:-10s, %.3s). The
// backend passes numbers only, and the terminal library would take such a
// number for a pointer; a capability like that is treated as absent.
bool takes_string_parameter(std::string_view cap);

// The string capability `name` (a terminfo name: "cup", "kf1") of the
// terminal that setupterm loaded, without its padding; empty when the entry
// lacks it or cancels it. Precondition: setupterm succeeded.
std::string terminal_string(const char* name);
// A string of the loaded entry as the library holds it (one of term.h's
// capability variables), without its padding; empty when absent or
// cancelled.
std::string database_string(const char* value);
// The loaded entry's colour count as tigetnum("colors") gives it (-1 when
// absent or cancelled), read from the entry rather than looked up by name.
int database_colours();
// Whether the loaded entry sets the extended boolean `name`, one that no
// standard capability is called ("RGB"): tigetflag(name) == 1, found among
// the entry's own extended names.
bool database_extended_flag(const char* name);

}  // namespace orv

namespace orv {

// Parameterised capability `cap` expanded for the numbers p1 and p2 (the
// others 0), appended to `out`, without the terminal library: the stack
// language of %p, %d, %c, %'c', %{n}, %i, arithmetic, comparisons and
// %? %t %e %;. False, with `out` as it was, for anything beyond that (printf
// widths and other formats, variables, strings, a third parameter, a
// capability that names no %p, a division by zero, a %c of 0): the caller then asks the library,
// whose answer this one equals wherever it gives one.
bool expand_numeric(std::string_view cap, int p1, int p2, std::string& out);

// `cap` expanded for p1 and p2: by expand_numeric, else by the terminal
// library's tiparm; empty when neither gives anything.
std::string expand_capability(const std::string& cap, int p1, int p2 = 0);

}  // namespace orv
