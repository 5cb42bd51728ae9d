// The days of a span that hold the dates of the dates file: each yahrzeit,
// birthday and anniversary of an entry (by its rules, personal/anniversary.h)
// and each yearly event, with how many years it counts. The one computation
// that orv-date's lists and the month grid both show.
#pragma once

#include <chrono>
#include <vector>

#include "personal/anniversary.h"
#include "personal/dates_file.h"

namespace orv::personal {

struct PersonalDay {
    std::chrono::sys_days day{};  // the civil date; the Hebrew day begins at the sunset before
    HebrewDate date;              // its Hebrew date
    const DatesEntry* entry = nullptr;
    // A yahrzeit, birthday or anniversary: the years since the event and the
    // rule that placed it; an event: 0 and same_date.
    int years = 0;
    AnniversaryRule rule = AnniversaryRule::same_date;
};

// The kind of anniversary an entry's date keeps: a yahrzeit's rules, or a
// birthday's (also for an anniversary).
AnniversaryKind anniversary_kind(DateKind kind);

// Every date of the file whose civil date falls in first..last, in the order
// of the days and, on one day, of the file's lines. The entries must outlive
// the result.
std::vector<PersonalDay> personal_days(const DatesFile& file, std::chrono::sys_days first,
                                       std::chrono::sys_days last);

}  // namespace orv::personal
