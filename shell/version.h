// The program's version, shown by the help text and the introduction.
#pragma once

namespace orv {

inline constexpr const char* ORV_VERSION = "1.12";

}  // namespace orv
