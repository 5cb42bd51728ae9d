/*
 * Writes finished output to standard output or to a path, returning an empty string on success and
 * a one-line message otherwise. A regular or absent file is built under a temporary name and
 * renamed into place, so a failure leaves the old contents intact. Messages are built from errno,
 * so each step keeps it until failure() reads it.
 */
#include "print/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace orv {

namespace {

// Writes all of `bytes` to `fd`; false with errno set when it cannot.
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

std::string failure(const std::string& what) {
    return "cannot write " + what + ": " + std::strerror(errno);
}

std::string write_directly(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return failure(path);
    const bool ok = write_all(fd, bytes);
    // close may change errno, and failure() below needs the one from write_all.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok ? std::string{} : failure(path);
}

// The mode a newly created file gets: 0666 less the process's umask.
mode_t new_file_mode() {
    // umask can be read only by setting it, so the old value goes straight back; 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string write_output(const std::string& path, std::string_view bytes) {
    if (path.empty()) {
        return write_all(STDOUT_FILENO, bytes) ? std::string{} : failure("standard output");
    }

    std::string target = path;
    mode_t mode = new_file_mode();
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        // Renaming over a device or pipe such as /dev/null would replace it with a plain file.
        if (!S_ISREG(st.st_mode)) return write_directly(path, bytes);
        // Replace the file a link points to, not the link.
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) != nullptr) target = resolved;
        mode = st.st_mode & 07777;
    }

    // Beside the target, because rename cannot cross file systems.
    std::string temp_name = target + ".XXXXXX";
    std::vector<char> temp(temp_name.begin(), temp_name.end());
    temp.push_back('\0');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return failure(path);
    temp_name = temp.data();

    // mkstemp creates the file as 0600, hence the fchmod.
    bool ok = write_all(fd, bytes) && ::fchmod(fd, mode) == 0;
    int saved = errno;
    // close can report a delayed write error; an earlier failure keeps its own errno.
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && ::rename(temp_name.c_str(), target.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlink(temp_name.c_str());
        errno = saved;
        return failure(path);
    }
    return {};
}

}  // namespace orv
