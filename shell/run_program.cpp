// Placeholder: the program shell is being written.
#include "shell/program.h"

namespace orv {
int run_program(Program&, std::span<const std::string_view>) { return 1; }
}  // namespace orv
