// Where the user's configuration files are: $XDG_CONFIG_HOME/orvanel/NAME, or
// ~/.config/orvanel/NAME when XDG_CONFIG_HOME is unset, empty or not an
// absolute path. Worked out from the environment's values as given, so that
// it reads no variable itself; places/ reads this process's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv::config {

// The environment that says where the configuration is.
struct ConfigEnvironment {
    std::optional<std::string> xdg_config_home;
    std::optional<std::string> home;
};

// The path of the configuration file `name` ("place", "dates") in that
// environment; nullopt when neither variable gives a directory.
std::optional<std::string> config_file_path(const ConfigEnvironment& environment,
                                            std::string_view name);

}  // namespace orv::config
