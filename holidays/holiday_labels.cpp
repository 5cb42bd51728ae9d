#include "holidays/holiday_labels.h"

#include "shell/program.h"

namespace orv {

void mark_holidays(Program&, int16_t, int16_t, int16_t) {}
void write_holiday_label(Program&, int16_t, const char*) {}

}  // namespace orv
