#include "print/writer/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace orv {

namespace {

// The signals whose default action ends the process and that can be held.
constexpr std::array<int, 12> ENDING_SIGNALS = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM,
                                                SIGPIPE, SIGALRM, SIGUSR1,   SIGUSR2,
                                                SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

// The temporary's name within the target's directory: fixed and short, so that
// it fits beside a name of the full NAME_MAX bytes, and hidden.
constexpr std::string_view TEMP_NAME = ".orv-print-XXXXXX";

// Holds the ending signals for its lifetime; its end restores the caller's
// mask, which delivers any that arrived meanwhile.
class SignalHold {
public:
    SignalHold() {
        sigemptyset(&held_);
        for (const int s : ENDING_SIGNALS) sigaddset(&held_, s);
        pthread_sigmask(SIG_BLOCK, &held_, &previous_);
    }
    ~SignalHold() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalHold(const SignalHold&) = delete;
    SignalHold& operator=(const SignalHold&) = delete;

    // True when one of the held signals arrived that the caller had not
    // blocked itself.
    bool arrived() const {
        sigset_t pending;
        sigemptyset(&pending);
        sigpending(&pending);
        for (const int s : ENDING_SIGNALS) {
            if (sigismember(&pending, s) == 1 && sigismember(&previous_, s) != 1) return true;
        }
        return false;
    }

private:
    sigset_t held_{};
    sigset_t previous_{};
};

// Closes the descriptor it owns.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes it now; false with errno set when close reports an error.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

Error failure(const std::string& path) {
    return Error{"cannot write " + path + ": " + std::strerror(errno)};
}

// Writes all of `bytes` to `fd` at its offset; false with errno set when it
// cannot.
bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes all of `bytes` to `fd` from byte `at`; false with errno set when it
// cannot.
bool write_all_at(int fd, std::string_view bytes, off_t at) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        at += n;
    }
    return true;
}

// `path` without its last component ("." for a bare name, "/" for the root).
std::string directory_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string last_component(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `path` with every link and dot resolved; none when it does not exist.
std::optional<std::string> real_path(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// True for the directories that list this process's descriptors:
// /proc/PID/fd and /proc/PID/task/TID/fd, as /proc/self/fd, /dev/fd and
// /proc/thread-self/fd resolve.
bool is_own_descriptor_directory(const std::string& dir) {
    const std::string own = "/proc/" + std::to_string(::getpid());
    if (dir == own + "/fd") return true;
    const std::string task = own + "/task/";
    if (!dir.starts_with(task) || !dir.ends_with("/fd")) return false;
    return all_digits(std::string_view(dir).substr(task.size(), dir.size() - task.size() - 3));
}

// The descriptor `path` names when it is one of this process's open
// descriptors by name (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N,
// or a link to one of them); none for any other path.
std::optional<int> named_descriptor(std::string path) {
    // Each step looks at the directory the name lies in, then follows the name
    // itself when it is a link; Linux stops at 40 links, and so does this.
    for (int hop = 0; hop < 40; ++hop) {
        const std::string dir = directory_of(path);
        const std::string name = last_component(path);
        if (all_digits(name) && name.size() <= 9) {
            if (const std::optional<std::string> real = real_path(dir);
                real && is_own_descriptor_directory(*real)) {
                return std::stoi(name);
            }
        }
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
        std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 2);
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
        const std::string link(target.data(), static_cast<std::size_t>(n));
        path = link.front() == '/' ? link : dir + "/" + link;
    }
    return std::nullopt;
}

// The size of the blocks an output is written in, and of its buffer.
constexpr std::size_t BLOCK = 64 * 1024;

// Copies the first `size` bytes of `from` over the start of `to`; false with
// errno set when it cannot.
bool copy_start(int from, int to, off_t size) {
    std::vector<char> block(BLOCK);
    off_t at = 0;
    while (at < size) {
        const auto want = static_cast<std::size_t>(std::min<off_t>(size - at, BLOCK));
        const ssize_t n = ::pread(from, block.data(), want, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;  // the source is shorter than it was
            return false;
        }
        if (!write_all_at(to, std::string_view(block.data(), static_cast<std::size_t>(n)), at))
            return false;
        at += n;
    }
    return true;
}

// A file without a name in the temporary directory, for bytes that cannot
// wait beside their target; -1 with errno set when none can be made.
int unnamed_file() {
    const char* tmp = std::getenv("TMPDIR");
    const std::string dir = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    // A file system without O_TMPFILE: a named one, unlinked at once.
    std::string name = dir + "/" + std::string(TEMP_NAME);
    const int named = ::mkstemp(name.data());
    if (named >= 0) ::unlink(name.c_str());
    return named;
}

// The mode a newly created file gets: 0666 less the process's umask.
mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

Error interrupted(const std::string& path) {
    return Error{"cannot write " + path + ": interrupted"};
}

// Rewrites the open file `fd` with the first `size` bytes of `source`: room
// for them is taken first, so that a full disk or the file size limit stops
// the write before it changes anything, and on any later failure the old
// contents are put back when they could be kept. Called with the ending
// signals held.
Status rewrite_in_place(const SignalHold& hold, const std::string& path, int fd, int source,
                        off_t size) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failure(path);
    if (hold.arrived()) return interrupted(path);
    // The old contents, kept aside in a file of their own; none when they
    // cannot be read or kept.
    Descriptor old(unnamed_file());
    const bool kept = old.get() >= 0 && copy_start(fd, old.get(), st.st_size);

    if (size > st.st_size && ::fallocate(fd, 0, 0, size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
        return failure(path);  // a failed fallocate changes nothing
    }
    if (copy_start(source, fd, size) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0) return {};
    const int saved = errno;
    [[maybe_unused]] const bool restored =
        kept && copy_start(old.get(), fd, st.st_size) && ::ftruncate(fd, st.st_size) == 0;
    errno = saved;
    return failure(path);
}

}  // namespace

// Where the bytes of an open output go, and what finishing it takes.
struct OutputStream::State {
    enum class Kind : int8_t {
        descriptor,  // standard output or a descriptor named by path: written into
        direct,      // a FIFO, device or socket opened by name: written into, then closed
        replace,     // a regular file: written to `temp_name`, renamed over `target`
        in_place,    // a regular file that is rewritten: bytes gathered in an unnamed file
    };

    Kind kind = Kind::descriptor;
    std::string path;    // as the command line named it; "standard output" for that
    std::string target;  // replace, in_place: the regular file itself
    int fd = -1;         // where the bytes are written
    bool owns_fd = false;
    int target_fd = -1;                   // an existing file, opened for writing
    std::string temp_name;                // replace: the temporary, until it is renamed or removed
    std::optional<struct stat> identity;  // replace: the existing file's owner and group
    mode_t mode = 0;                      // replace: the mode the file ends with
    std::optional<SignalHold> hold;       // while a temporary exists
    std::string buffer;
    off_t written = 0;  // bytes that reached `fd`
    std::optional<Error> error;
    bool finished = false;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    // The temporary goes before the signals are let through.
    ~State() {
        drop_temporary();
        close_fds();
    }

    void drop_temporary() {
        if (temp_name.empty()) return;
        const int saved = errno;
        ::unlink(temp_name.c_str());
        errno = saved;
        temp_name.clear();
    }
    void close_fds() {
        if (owns_fd && fd >= 0) ::close(fd);
        if (target_fd >= 0) ::close(target_fd);
        fd = target_fd = -1;
        owns_fd = false;
    }

    // Records the output's failure, and gives up what it held: the
    // temporary is removed, then the held signals are let through (one that
    // arrived ends the process here).
    Error fail(Error why) {
        error = why;
        drop_temporary();
        close_fds();
        hold.reset();
        return why;
    }

    // Writes the buffer to `fd`, first looking for a held signal.
    Status flush() {
        if (error) return *error;
        if (hold && hold->arrived()) return fail(interrupted(path));
        if (!write_all(fd, buffer)) return fail(failure(path));
        written += static_cast<off_t>(buffer.size());
        buffer.clear();
        return {};
    }

    // The existing file opened as `target_fd` is to be rewritten in place:
    // the bytes go to an unnamed file until they are complete.
    Status gather_for_rewrite() {
        // Read access lets a failed rewrite put the old contents back.
        const int both = ::open(target.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (both >= 0) {
            ::close(target_fd);
            target_fd = both;
        }
        kind = Kind::in_place;
        fd = unnamed_file();
        owns_fd = fd >= 0;
        if (fd < 0) return fail(failure(path));
        return {};
    }

    Status finish_replace() {
        // The mode after the owner: changing the owner clears set-user-ID bits.
        if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) return fail(failure(path));
        const int closing = fd;
        owns_fd = false;
        fd = -1;
        if (::close(closing) != 0) return fail(failure(path));
        if (hold->arrived()) return fail(interrupted(path));
        if (::rename(temp_name.c_str(), target.c_str()) == 0) {
            temp_name.clear();
            return {};
        }
        // A sticky directory lets only the owner replace a name: the file is
        // rewritten from the temporary instead.
        if (!identity || (errno != EPERM && errno != EACCES)) return fail(failure(path));
        fd = ::open(temp_name.c_str(), O_RDONLY | O_CLOEXEC);
        owns_fd = fd >= 0;
        if (fd < 0) return fail(failure(path));
        drop_temporary();
        return finish_in_place();
    }

    Status finish_in_place() {
        const Status s = rewrite_in_place(*hold, path, target_fd, fd, written);
        if (!s) return fail(Error{s.error()});
        return {};
    }
};

OutputStream::OutputStream(std::unique_ptr<State> state) : state_(std::move(state)) {}
OutputStream::OutputStream(OutputStream&&) noexcept = default;
OutputStream& OutputStream::operator=(OutputStream&&) noexcept = default;
OutputStream::~OutputStream() = default;

Result<OutputStream> OutputStream::open(const std::string& path) {
    auto s = std::make_unique<State>();
    s->buffer.reserve(BLOCK);
    s->path = path.empty() ? "standard output" : path;
    using Kind = State::Kind;
    const auto opened = [&s]() -> Result<OutputStream> { return OutputStream(std::move(s)); };

    if (path.empty()) {
        s->fd = STDOUT_FILENO;
        return opened();
    }
    if (const std::optional<int> fd = named_descriptor(path)) {
        const int flags = ::fcntl(*fd, F_GETFL);
        if (flags < 0) return failure(path);
        if ((flags & O_ACCMODE) == O_RDONLY) {
            errno = EBADF;
            return failure(path);
        }
        s->fd = *fd;
        return opened();
    }

    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (!exists) {
        if (errno != ENOENT) return failure(path);  // a looping link among them
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            // A plain write would create the file the link points to,
            // wherever that is; a link to nothing is more likely a mistake
            // or a trap than a request.
            return Error{"cannot write " + path +
                         ": a symbolic link to a file that does not exist"};
        }
        s->target = path;
        s->mode = new_file_mode();
    } else if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return failure(path);
    } else if (!S_ISREG(st.st_mode)) {
        s->kind = Kind::direct;
        s->fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        s->owns_fd = s->fd >= 0;
        if (s->fd < 0) return failure(path);
        return opened();
    } else {
        const std::optional<std::string> target = real_path(path);
        if (!target) return failure(path);
        s->target = *target;
        // Opening it is the kernel's own answer to whether the user may write it.
        s->target_fd = ::open(target->c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (s->target_fd < 0) return failure(path);
        if (::fstat(s->target_fd, &st) != 0) return failure(path);
        s->identity = st;
        s->mode = st.st_mode & 07777;
    }

    s->hold.emplace();
    if (s->identity && s->identity->st_nlink > 1) {
        if (const Status g = s->gather_for_rewrite(); !g) return Error{g.error()};
        return opened();
    }
    // The temporary sits beside the file it replaces, so that the rename
    // stays within one file system.
    s->kind = Kind::replace;
    std::string temp_name = directory_of(s->target) + "/" + std::string(TEMP_NAME);
    const int raw = ::mkstemp(temp_name.data());
    if (raw < 0) {
        if (s->identity && (errno == EACCES || errno == EPERM)) {
            if (const Status g = s->gather_for_rewrite(); !g) return Error{g.error()};
            return opened();
        }
        return failure(path);
    }
    s->temp_name = temp_name;
    s->fd = raw;
    s->owns_fd = true;
    if (s->identity) {
        struct stat own {};
        if (::fstat(raw, &own) != 0) return failure(path);
        if ((own.st_uid != s->identity->st_uid || own.st_gid != s->identity->st_gid) &&
            ::fchown(raw, s->identity->st_uid, s->identity->st_gid) != 0) {
            if (errno != EPERM) return failure(path);
            // The copy cannot carry the owner: the file is rewritten instead.
            s->drop_temporary();
            ::close(raw);
            s->fd = -1;
            s->owns_fd = false;
            if (const Status g = s->gather_for_rewrite(); !g) return Error{g.error()};
        }
    }
    return opened();
}

Status OutputStream::write(std::string_view bytes) {
    State& s = *state_;
    if (s.error) return *s.error;
    if (s.buffer.size() + bytes.size() <= BLOCK) {
        s.buffer.append(bytes);
        return {};
    }
    if (const Status f = s.flush(); !f) return f;
    if (bytes.size() < BLOCK) {
        s.buffer.append(bytes);
        return {};
    }
    s.buffer.assign(bytes);  // a block of its own
    return s.flush();
}

Status OutputStream::finish() {
    State& s = *state_;
    if (const Status f = s.flush(); !f) return f;
    Status done;
    switch (s.kind) {
        case State::Kind::descriptor:
            break;
        case State::Kind::direct: {
            const int closing = s.fd;
            s.owns_fd = false;
            s.fd = -1;
            if (::close(closing) != 0) done = s.fail(failure(s.path));
            break;
        }
        case State::Kind::replace:
            done = s.finish_replace();
            break;
        case State::Kind::in_place:
            done = s.finish_in_place();
            break;
    }
    if (!done) return done;
    s.finished = true;
    s.close_fds();
    s.hold.reset();
    return {};
}

Status write_output(const std::string& path, std::string_view bytes) {
    Result<OutputStream> out = OutputStream::open(path);
    if (!out) return Error{out.error()};
    if (const Status w = out->write(bytes); !w) return w;
    return out->finish();
}

bool colour_wanted(const std::string& path, bool stdout_is_terminal, const char* term,
                   const char* no_color) {
    const bool declined = no_color != nullptr && *no_color != '\0';
    const bool colour_terminal =
        term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
    return path.empty() && stdout_is_terminal && colour_terminal && !declined;
}

bool colour_wanted(const std::string& path) {
    return colour_wanted(path, ::isatty(STDOUT_FILENO) == 1, std::getenv("TERM"),
                         std::getenv("NO_COLOR"));
}

std::string error_line(std::string_view program, std::string_view message) {
    constexpr std::string_view HEX = "0123456789abcdef";
    std::string line(program);
    line += ": ";
    for (const char c : message) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            line += "\\x";
            line += HEX[b >> 4];
            line += HEX[b & 15];
        } else {
            line += c;
        }
    }
    line += '\n';
    return line;
}

int report_error(std::string_view program, std::string_view message) {
    const std::string line = error_line(program, message);
    std::fwrite(line.data(), 1, line.size(), stderr);
    return STATUS_ERROR;
}

int finish_output(std::string_view program, const std::string& path, std::string_view bytes) {
    const Status written = write_output(path, bytes);
    return written ? 0 : report_error(program, written.error());
}

}  // namespace orv
