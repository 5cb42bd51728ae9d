// Placeholder: the reading schedule is being written.
#include "readings/parsha_schedule.h"

namespace orv {
const std::array<const char*, READING_COUNT> PARSHA_NAMES{};
const std::array<const char*, READING_COUNT> PARSHA_NAMES_HE{};
const std::array<const char*, 6> FESTIVAL_SABBATH_NAMES{};
const std::array<const char*, 6> FESTIVAL_SABBATH_NAMES_HE{};
const char* parsha_name(Language, int16_t) { return nullptr; }
const char* festival_sabbath_name(Language, int16_t) { return nullptr; }
int16_t next_regular_reading(int16_t&, int16_t, int16_t, const MonthArray&, int16_t, int16_t) {
    return 0;
}
ParshaSchedule build_parsha_schedule(int16_t, int16_t, int16_t, int16_t, int16_t,
                                     const MonthArray&, int16_t, int16_t, Language) {
    return {};
}
}  // namespace orv
