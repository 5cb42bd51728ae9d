#include "monthview/month_header.h"

#include "shell/program.h"

namespace orv {

void draw_month_header(Program&, int16_t, int16_t, int16_t, int16_t) {}

}  // namespace orv
