// The statistics window (F5): the molads, type and length of the displayed
// Hebrew year.
#pragma once

namespace orv {

struct Program;

void show_statistics_window(Program& p);

}  // namespace orv
