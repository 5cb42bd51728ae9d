// Where a printed screen goes: standard output, or a file named on the command
// line, written so that the file keeps its identity and is never left half
// written.
#pragma once

#include <string>
#include <string_view>

namespace orv {

// Writes `bytes` to standard output when `path` is empty. Otherwise to the
// file `path` names, as a plain write would reach it, but never half:
// - a name of one of this process's open descriptors (/dev/stdout, /dev/fd/N,
//   /proc/self/fd/N) is written through that descriptor, so that a shell's
//   `>> log` appends;
// - a FIFO, a device or a socket is opened and written into;
// - a symbolic link is followed to its file; a link to nothing (dangling or
//   looping) is an error, and neither the link nor a target is created;
// - an existing regular file must open for writing (so 0444 is refused unless
//   the user may write it anyway), and is replaced by a finished copy renamed
//   over it with its owner, group and mode; when the copy cannot carry them,
//   or the file has several hard links, or its directory takes no new name,
//   the file is rewritten in place instead, with the old contents restored if
//   the write fails;
// - a new file gets mode 0666 less the umask.
// The ending signals (SIGINT, SIGTERM, SIGHUP, ...) are held while a
// temporary exists or the file is rewritten in place; one that arrives before
// the file itself is touched cancels the write, leaving the old file as it was
// and nothing beside it, and ends the process once that is done.
// Returns empty on success, else one line naming the path and the problem.
std::string write_output(const std::string& path, std::string_view bytes);

}  // namespace orv
