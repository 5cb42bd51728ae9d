/*
 * Joins a configuration file's path from strings alone, without checking that the file exists.
 */
#include "config/config_path.h"

namespace orv::config {

std::optional<std::string> config_file_path(const ConfigEnvironment& environment,
                                            std::string_view name) {
    const auto& xdg = environment.xdg_config_home;
    // The emptiness test must come before front(), which is undefined on an empty string.
    if (xdg && !xdg->empty() && xdg->front() == '/') return *xdg + "/orvanel/" + std::string(name);
    const auto& home = environment.home;
    if (home && !home->empty()) return *home + "/.config/orvanel/" + std::string(name);
    return std::nullopt;
}

}  // namespace orv::config
