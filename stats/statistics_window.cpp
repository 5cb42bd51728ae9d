#include "stats/statistics_window.h"

#include "shell/program.h"

namespace orv {

void show_statistics_window(Program&) {}

}  // namespace orv
