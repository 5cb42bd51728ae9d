// The civil month that start-up shows for the date the clock gives.
#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace orv {

// Civil years whose month start-up shows as the clock gives it. The year
// context of a civil year spans the Hebrew years from year + 3759 to
// year + 3763, well inside what the calendar arithmetic handles (Hebrew years
// 2..30000). The upper end is the last civil year whose Hebrew years stay
// within four digits, the width of the header's year fields: December 6238
// is in Hebrew year 9999.
inline constexpr int16_t START_YEAR_FIRST = 1;
inline constexpr int16_t START_YEAR_LAST = 6238;

struct StartMonth {
    int16_t year = 0;   // START_YEAR_FIRST..START_YEAR_LAST
    int16_t month = 0;  // 1..12
};

// Today's civil month when its year lies in START_YEAR_FIRST..START_YEAR_LAST;
// a clock before that shows January of the first year, one after it December
// of the last. A month outside 1..12 is taken as the nearer of the two.
StartMonth start_month_for(LocalDate today);

}  // namespace orv
