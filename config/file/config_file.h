// The configuration files as the process finds them: its environment's
// XDG_CONFIG_HOME and HOME, and the whole text of a file, which may be
// absent. orv, orv-print and the places read their files through these.
#pragma once

#include <optional>
#include <string>

#include "config/config_path.h"
#include "print/writer/result.h"

namespace orv::config {

// This process's XDG_CONFIG_HOME and HOME.
ConfigEnvironment process_environment();

// The whole text of the file at `path`: nullopt when there is no such file;
// an error "PATH: cannot be read: REASON" when it exists but cannot be read
// (a directory, no permission).
Result<std::optional<std::string>> read_config_file(const std::string& path);

}  // namespace orv::config
