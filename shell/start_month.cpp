/*
 * Fits the clock's date into the supported years; a year out of range overrides its month.
 */
#include "shell/start_month.h"

#include <algorithm>

namespace orv {

StartMonth start_month_for(LocalDate today) {
    if (today.year < START_YEAR_FIRST) return {START_YEAR_FIRST, 1};
    if (today.year > START_YEAR_LAST) return {START_YEAR_LAST, 12};
    return {today.year, std::clamp<int16_t>(today.month, 1, 12)};
}

}  // namespace orv
