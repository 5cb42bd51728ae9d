// The configuration's reading from the process's environment and files; the
// reading of its text is places/place_config.cpp's.
#include <string>

#include "config/file/config_file.h"
#include "places/city_sources.h"
#include "places/place_config.h"

namespace orv::places {

ConfigEnvironment process_environment() {
    return config::process_environment();
}

Result<std::optional<std::string>> read_config_file(const std::string& path) {
    return config::read_config_file(path);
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
