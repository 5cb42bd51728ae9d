#include "date/output_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orv::date {
namespace {

// Writes all of `text` to `fd`; false on a failed write.
bool write_all(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string write_output(const std::string& path, const std::string& text) {
    if (path.empty() || path == "-") {
        if (!write_all(STDOUT_FILENO, text))
            return std::string("cannot write to standard output: ") + std::strerror(errno);
        return {};
    }
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        // A device or a pipe (/dev/stdout, a FIFO) cannot be replaced: write to it.
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) return "cannot open " + path + ": " + std::strerror(errno);
        const bool written = write_all(fd, text);
        const int saved = errno;
        if (::close(fd) != 0 || !written)
            return "cannot write " + path + ": " + std::strerror(written ? errno : saved);
        return {};
    }
    // Through a symbolic link (/dev/stdout redirected to a file, say) the file
    // replaced is the one it names, not the link.
    std::string target = path;
    if (exists) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    std::string temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return "cannot create " + path + ": " + std::strerror(errno);
    const bool written = write_all(fd, text);
    const int saved = errno;
    // mkstemp makes the file private: the new file takes the mode of the one
    // it replaces, or an ordinary file's.
    mode_t mode = 0;
    if (exists) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.c_str());
        return "cannot write " + path + ": " + std::strerror(written ? errno : saved);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return "cannot write " + path + ": " + std::strerror(e);
    }
    return {};
}

}  // namespace orv::date
