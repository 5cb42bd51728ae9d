#include "print/writer/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Writes all of `bytes` to `fd` from byte 0; false with errno set when it
// cannot.
bool write_all_at_start(int fd, std::string_view bytes) {
    off_t at = 0;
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

// The first `size` bytes of `fd`; none when they cannot be read.
std::optional<std::string> read_all(int fd, off_t size) {
    std::string out(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n =
            ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        done += static_cast<std::size_t>(n);
    }
    return out;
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

Status write_descriptor(const std::string& path, int fd, std::string_view bytes) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) return failure(path);
    if ((flags & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return failure(path);
    }
    if (!write_all(fd, bytes)) return failure(path);
    return {};
}

// A FIFO, device or socket: opened and written into.
Status write_directly(const std::string& path, std::string_view bytes) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return failure(path);
    if (!write_all(fd.get(), bytes)) return failure(path);
    if (!fd.close()) return failure(path);
    return {};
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

// How a replacement by a renamed copy ended.
enum class Replaced : int8_t {
    done,
    failed,       // errno says why; nothing is left behind
    cancelled,    // an ending signal arrived; nothing is left behind
    not_allowed,  // the copy could not be made with the file's identity
};

// Writes `bytes` to a new file in `dir`, gives it `owner`/`group` (when not
// already its own), `mode`, and renames it to `target`. Called with the
// ending signals held.
Replaced replace_by_copy(const SignalHold& hold, const std::string& dir, const std::string& target,
                         std::string_view bytes, std::optional<struct stat> identity, mode_t mode) {
    std::string temp_name = dir + "/" + std::string(TEMP_NAME);
    const int raw = ::mkstemp(temp_name.data());
    if (raw < 0) {
        return identity && (errno == EACCES || errno == EPERM) ? Replaced::not_allowed
                                                               : Replaced::failed;
    }
    Descriptor fd(raw);
    const auto give_up = [&temp_name](Replaced why) {
        const int saved = errno;
        ::unlink(temp_name.c_str());
        errno = saved;
        return why;
    };

    if (identity) {
        struct stat own {};
        if (::fstat(fd.get(), &own) != 0) return give_up(Replaced::failed);
        if ((own.st_uid != identity->st_uid || own.st_gid != identity->st_gid) &&
            ::fchown(fd.get(), identity->st_uid, identity->st_gid) != 0) {
            return give_up(errno == EPERM ? Replaced::not_allowed : Replaced::failed);
        }
    }
    // The mode after the owner: changing the owner clears set-user-ID bits.
    if (!write_all(fd.get(), bytes) || ::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0 ||
        !fd.close()) {
        return give_up(Replaced::failed);
    }
    if (hold.arrived()) return give_up(Replaced::cancelled);
    if (::rename(temp_name.c_str(), target.c_str()) != 0) {
        // A sticky directory lets only the owner replace a name.
        return give_up(identity && (errno == EPERM || errno == EACCES) ? Replaced::not_allowed
                                                                       : Replaced::failed);
    }
    return Replaced::done;
}

// Rewrites the open file `fd` with `bytes`: room for them is taken first, so
// that a full disk or the file size limit stops the write before it changes
// anything, and on any later failure the old contents are put back when they
// could be read. Called with the ending signals held.
Status rewrite_in_place(const SignalHold& hold, const std::string& path, int fd,
                        std::string_view bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failure(path);
    if (hold.arrived()) return interrupted(path);
    const std::optional<std::string> old = read_all(fd, st.st_size);

    const auto new_size = static_cast<off_t>(bytes.size());
    if (new_size > st.st_size && ::fallocate(fd, 0, 0, new_size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
        return failure(path);  // a failed fallocate changes nothing
    }
    if (write_all_at_start(fd, bytes) && ::ftruncate(fd, new_size) == 0 && ::fsync(fd) == 0) {
        return {};
    }
    const int saved = errno;
    [[maybe_unused]] const bool restored =
        old && write_all_at_start(fd, *old) && ::ftruncate(fd, st.st_size) == 0;
    errno = saved;
    return failure(path);
}

Status write_new_file(const std::string& path, std::string_view bytes) {
    const SignalHold hold;
    switch (replace_by_copy(hold, directory_of(path), path, bytes, std::nullopt, new_file_mode())) {
        case Replaced::done:
            return {};
        case Replaced::cancelled:
            return interrupted(path);
        case Replaced::failed:
        case Replaced::not_allowed:
            break;
    }
    return failure(path);
}

Status write_existing_file(const std::string& path, std::string_view bytes) {
    const std::optional<std::string> target = real_path(path);
    if (!target) return failure(path);
    // Opening it is the kernel's own answer to whether the user may write it.
    Descriptor writable(::open(target->c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (writable.get() < 0) return failure(path);
    struct stat st {};
    if (::fstat(writable.get(), &st) != 0) return failure(path);

    const SignalHold hold;
    if (st.st_nlink <= 1) {
        switch (
            replace_by_copy(hold, directory_of(*target), *target, bytes, st, st.st_mode & 07777)) {
            case Replaced::done:
                return {};
            case Replaced::cancelled:
                return interrupted(path);
            case Replaced::failed:
                return failure(path);
            case Replaced::not_allowed:
                break;
        }
    }
    // Read access lets a failed rewrite put the old contents back.
    Descriptor both(::open(target->c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    return rewrite_in_place(hold, path, both.get() >= 0 ? both.get() : writable.get(), bytes);
}

}  // namespace

Status write_output(const std::string& path, std::string_view bytes) {
    if (path.empty()) {
        if (!write_all(STDOUT_FILENO, bytes)) return failure("standard output");
        return {};
    }
    if (const std::optional<int> fd = named_descriptor(path)) {
        return write_descriptor(path, *fd, bytes);
    }

    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return failure(path);  // a looping link among them
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            // A plain write would create the file the link points to,
            // wherever that is; a link to nothing is more likely a mistake
            // or a trap than a request.
            return Error{"cannot write " + path +
                         ": a symbolic link to a file that does not exist"};
        }
        return write_new_file(path, bytes);
    }
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return failure(path);
    }
    if (!S_ISREG(st.st_mode)) return write_directly(path, bytes);
    return write_existing_file(path, bytes);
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

int report_error(std::string_view program, std::string_view message) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(program.size()), program.data(),
                 static_cast<int>(message.size()), message.data());
    return STATUS_ERROR;
}

int finish_output(std::string_view program, const std::string& path, std::string_view bytes) {
    const Status written = write_output(path, bytes);
    return written ? 0 : report_error(program, written.error());
}

}  // namespace orv
