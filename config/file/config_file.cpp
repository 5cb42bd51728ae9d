/*
 * Copies environment variables into strings and reads whole files with POSIX calls, turning errno
 * into the error text.
 */
#include "config/file/config_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace orv::config {

namespace {

std::optional<std::string> variable(const char* name) {
    // Copied at once, since a later setenv may invalidate this pointer; a variable set to nothing
    // stays distinct from an unset one.
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace

ConfigEnvironment process_environment() {
    return ConfigEnvironment{variable("XDG_CONFIG_HOME"), variable("HOME")};
}

Result<std::optional<std::string>> read_config_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::optional<std::string>{};
        return Error{path + ": cannot be read: " + std::strerror(errno)};
    }
    std::string text;
    char buffer[4096];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // Linux opens a directory read-only without error, so that case fails here, with EISDIR.
        if (got < 0) {
            // Saved first because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            return Error{path + ": cannot be read: " + std::strerror(error)};
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return std::optional<std::string>{std::move(text)};
}

}  // namespace orv::config
