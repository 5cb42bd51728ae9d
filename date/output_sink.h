// Writing a finished output whole: to standard output, or to a file that is
// replaced in one step (a temporary file beside it, with the old file's mode,
// renamed over it), so that a failed run leaves no half-written file behind.
// A path that names a device or a pipe is written to directly.
#pragma once

#include <string>

namespace orv::date {

// Writes `text` to standard output (path empty) or to `path`. Returns an
// empty string, or the reason it failed (one line).
std::string write_output(const std::string& path, const std::string& text);

}  // namespace orv::date
