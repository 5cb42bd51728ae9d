// The notice shown for F7.
#pragma once

namespace orv {

struct Program;

// Shows "This feature is not yet implemented." in a window until any key is
// pressed (the key is dropped), then closes the window.
void show_not_implemented(Program& p);

}  // namespace orv
