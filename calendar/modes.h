// The two program-wide choices that the calendar code reads.
#pragma once

#include <cstdint>

namespace orv {

// Orientation, fixed for the run by -le / -lh.
enum class Language : int16_t { english = 0, hebrew = 1 };

// Which calendar's month the grid shows; changed when a year dialog accepts.
enum class ViewMode : int16_t { civil = 0, hebrew = 1 };

}  // namespace orv
