/*
 * Draws nothing and waits for no key; the schedules passed in go unread.
 */
#include "readings/readings_window.h"

#include "shell/program.h"

namespace orv {

uint16_t show_parshiot_window(Program& p, const ParshaSchedule&, const ParshaSchedule&) {
    // Left at 1, the next arrow key would dispatch the readings command again.
    p.state.readings_repeat = 0;
    return 0;
}
void put_parsha_name(Program&, Window*, int16_t, int16_t, int16_t, int16_t,
                     const ParshaSchedule&) {}

}  // namespace orv
