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

}  // namespace orv
