// The configuration's reading from the process's environment and files; the
// reading of its text is places/place_config.cpp's.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "places/city_sources.h"
#include "places/place_config.h"

namespace orv::places {
namespace {

std::optional<std::string> variable(const char* name) {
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
        if (got < 0) {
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

Result<std::optional<ConfiguredPlace>> configured_place(const ConfigEnvironment& environment) {
    const std::optional<std::string> path = place_file_path(environment);
    if (!path) return std::optional<ConfiguredPlace>{};
    Result<std::optional<std::string>> text = read_config_file(*path);
    if (!text) return Error{text.error()};
    if (!text->has_value()) return std::optional<ConfiguredPlace>{};
    return parse_place_config(**text, *path, resolve_city);
}

}  // namespace orv::places
