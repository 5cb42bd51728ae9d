// Where a command-line tool's output goes (standard output, or a file named on
// the command line, written so that the file keeps its identity and is never
// left half written), whether it may hold colour there, and how the tool ends:
// the policies orv-print and orv-date share.
#pragma once

#include <string>
#include <string_view>

#include "print/writer/result.h"

namespace orv {

// The exit status of orv-print and orv-date on any error.
inline constexpr int STATUS_ERROR = 2;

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
// On a failure the error is one line naming the path and the problem.
Status write_output(const std::string& path, std::string_view bytes);

// Whether output to `path` (empty: standard output) may carry colour: only
// when it goes to standard output, that is a terminal (`stdout_is_terminal`),
// TERM (`term`, null when unset) names a terminal other than "dumb", and
// NO_COLOR (`no_color`, null when unset) is unset or empty.
bool colour_wanted(const std::string& path, bool stdout_is_terminal, const char* term,
                   const char* no_color);
// The same for this process's standard output and environment.
bool colour_wanted(const std::string& path);

// Prints "PROGRAM: MESSAGE" as one line on standard error; returns
// STATUS_ERROR, the status to end with.
int report_error(std::string_view program, std::string_view message);

// A tool's last step: writes `bytes` to `path` as write_output does and
// returns exit status 0; when the write fails, reports it as report_error
// does and returns STATUS_ERROR. A short write, a full disk (/dev/full) or a
// closed standard output is a failure.
int finish_output(std::string_view program, const std::string& path, std::string_view bytes);

}  // namespace orv
