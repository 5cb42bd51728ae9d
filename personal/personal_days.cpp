/*
 * Lays the entries of a dates file out over a civil span. Events are tried in each Hebrew year the
 * span touches, the other kinds go through the anniversary rules, and one sort at the end merges
 * both.
 */
#include "personal/personal_days.h"

#include <algorithm>

#include "calendar/hebrew_calendar.h"

namespace orv::personal {

AnniversaryKind anniversary_kind(DateKind kind) {
    return kind == DateKind::yahrzeit ? AnniversaryKind::yahrzeit : AnniversaryKind::birthday;
}

std::vector<PersonalDay> personal_days(const DatesFile& file, std::chrono::sys_days first,
                                       std::chrono::sys_days last) {
    std::vector<PersonalDay> out;
    if (last < first) return out;
    const int first_year = to_hebrew(first).year;
    const int last_year = to_hebrew(last).year;
    for (const DatesEntry& entry : file.entries) {
        if (entry.kind == DateKind::event) {
            for (int y = first_year; y <= last_year; ++y) {
                const std::optional<HebrewDate> date = event_date(entry.month, entry.day, y);
                if (!date) continue;
                const std::chrono::sys_days day = to_day(*date);
                // The first and last Hebrew years may reach beyond the span, so their dates still
                // need this test.
                if (day >= first && day <= last) out.push_back({day, *date, &entry});
            }
            continue;
        }
        const HebrewDate event = event_date(std::chrono::sys_days{entry.civil}, entry.after_sunset);
        for (const Anniversary& a :
             anniversaries_between(anniversary_kind(entry.kind), event, first, last)) {
            // An event of 5750 kept in 5784 counts 34 years.
            out.push_back({a.day, a.date, &entry, a.date.year - event.year, a.rule});
        }
    }
    // Days were gathered entry by entry; stability keeps the file's order within a day.
    std::stable_sort(out.begin(), out.end(),
                     [](const PersonalDay& a, const PersonalDay& b) { return a.day < b.day; });
    return out;
}

}  // namespace orv::personal
