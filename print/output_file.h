// Where a printed screen goes: standard output, or a file that is replaced
// whole or not at all.
#pragma once

#include <string>
#include <string_view>

namespace orv {

// Writes `bytes` to standard output when `path` is empty. Otherwise writes
// them to a temporary file beside the file `path` names (following a symbolic
// link to it) and renames it over that file, so that a failure leaves no
// partial file and the old one untouched; a `path` that names something other
// than a regular file (a device, a pipe) is written into directly. Returns
// empty on success, else one line naming the problem.
std::string write_output(const std::string& path, std::string_view bytes);

}  // namespace orv
