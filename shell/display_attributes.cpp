// Placeholder: the attribute block is being written.
#include "shell/display_attributes.h"

namespace orv {
DisplayAttributes stored_display_attributes() { return {}; }
void apply_black_and_white(DisplayAttributes&) {}
}  // namespace orv
