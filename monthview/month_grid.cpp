#include "monthview/month_grid.h"

#include "shell/program.h"

namespace orv {

const std::array<CellPosition, 43> CELL_POSITIONS{};

void draw_month_grid(Program&, int16_t, int16_t, int16_t, int16_t) {}
void draw_cell(Program&, int16_t, int16_t, int16_t, AttributePair) {}
void draw_cell_mirrored(Program&, int16_t, int16_t, int16_t, AttributePair) {}
void clear_holiday_labels(Program& p) { p.holiday_marks.fill(0); }

}  // namespace orv
