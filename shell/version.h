// The program's version, shown by the help text and the introduction. The
// build defines ORV_VERSION_TEXT from the project's version (CMakeLists.txt).
#pragma once

namespace orv {

inline constexpr const char* ORV_VERSION = ORV_VERSION_TEXT;

}  // namespace orv
