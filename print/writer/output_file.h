// Where a command-line tool's output goes (standard output, or a file named on
// the command line, written so that the file keeps its identity and is never
// left half written), whether it may hold colour there, and how the tool ends:
// the policies orv-print and orv-date share.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "print/writer/result.h"

namespace orv {

// The exit status of orv-print and orv-date on any error.
inline constexpr int STATUS_ERROR = 2;

// Where bytes go as they are made: an output stream, or a string in a test.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Takes `bytes` after those written before; an error once a write has
    // failed, and every later call returns the same error.
    virtual Status write(std::string_view bytes) = 0;
};

// An output written as it is made, to standard output when `path` is empty,
// otherwise to the file `path` names, as a plain write would reach it, but
// never half:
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
//   the bytes are gathered in an unnamed temporary file and the file is
//   rewritten in place from it once they are complete, with the old contents
//   restored if that rewrite fails;
// - a new file gets mode 0666 less the umask.
// The bytes are held in a buffer of a fixed size and written in blocks, so
// that an output of any length takes no more memory than that.
// The ending signals (SIGINT, SIGTERM, SIGHUP, ...) are held while a
// temporary exists or the file is rewritten in place; one that arrives before
// the file itself is touched cancels the output, leaving the old file as it
// was and nothing beside it, and ends the process once that is done (the
// stream looks for one at every block it writes and before the rename).
// On a failure the error is one line naming the path and the problem.
class OutputStream final : public ByteSink {
public:
    // The output `path` names, opened (a file's temporary created) but not
    // yet written; an error, with nothing created or changed, when it cannot
    // be.
    static Result<OutputStream> open(const std::string& path);

    OutputStream(OutputStream&&) noexcept;
    OutputStream& operator=(OutputStream&&) noexcept;
    // An output not finished is abandoned: its temporary is removed and a
    // file it would have replaced is left as it was.
    ~OutputStream() override;

    Status write(std::string_view bytes) override;

    // Writes what the buffer holds and completes the output: a file's
    // temporary replaces it, or the file is rewritten from it. An error when
    // any write failed; nothing may be written after it.
    Status finish();

private:
    struct State;
    explicit OutputStream(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// Writes `bytes` as one OutputStream to `path` would, and finishes it.
Status write_output(const std::string& path, std::string_view bytes);

// Whether output to `path` (empty: standard output) may carry colour: only
// when it goes to standard output, that is a terminal (`stdout_is_terminal`),
// TERM (`term`, null when unset) names a terminal other than "dumb", and
// NO_COLOR (`no_color`, null when unset) is unset or empty.
bool colour_wanted(const std::string& path, bool stdout_is_terminal, const char* term,
                   const char* no_color);
// The same for this process's standard output and environment.
bool colour_wanted(const std::string& path);

// "PROGRAM: MESSAGE" and a line end, as one line whatever the message
// quotes from the command line: its control characters (line ends, Esc ..)
// written as \xNN, so that none of them reaches the terminal.
std::string error_line(std::string_view program, std::string_view message);

// Prints error_line(program, message) on standard error; returns
// STATUS_ERROR, the status to end with.
int report_error(std::string_view program, std::string_view message);

// A tool's last step: writes `bytes` to `path` as write_output does and
// returns exit status 0; when the write fails, reports it as report_error
// does and returns STATUS_ERROR. A short write, a full disk (/dev/full) or a
// closed standard output is a failure.
int finish_output(std::string_view program, const std::string& path, std::string_view bytes);

}  // namespace orv
