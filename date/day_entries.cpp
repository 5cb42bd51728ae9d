#include "date/day_entries.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "date/hebrew_text_utf8.h"
#include "holidays/holiday_table.h"

namespace orv::date {
namespace {

constexpr int RECORD_SIMCHAT_TORAH = 4;
constexpr int RECORD_PESACH = 8;
constexpr int RECORD_SHAVUOT = 10;
constexpr int RECORD_AV_9 = 11;
constexpr int RECORD_AV_10 = 12;
constexpr int SHABBAT = 7;

struct FastName {
    std::string_view english;
    std::string_view hebrew;
};
constexpr std::array<FastName, 4> MINOR_FAST_NAMES = {{
    {"Tzom Gedaliah", "צום גדליה"},
    {"Asara B'Tevet", "עשרה בטבת"},
    {"Ta'anit Esther", "תענית אסתר"},
    {"Shiva Asar B'Tammuz", "שבעה עשר בתמוז"},
}};

// Month index in a year of month_count months of a month given in the
// numbering of a 12-month year (the months after Shvat move on by one).
int shifted(int month12, int month_count) {
    return month12 + (month_count == 13 && month12 > 4 ? 1 : 0);
}

void add_minor_fasts(int hy, const YearShape& s, std::vector<DayEntry>& out) {
    const auto at = [&](int month, int day) { return to_day(HebrewDay{hy, month, day}, s); };
    const auto add = [&](MinorFast id, Day day, bool moved) {
        out.push_back(DayEntry{day, 1, EntryKind::minor_fast, id, s.month_count, moved});
    };
    // 3 Tishre, 17 Tammuz: a fast that falls on the Sabbath is kept on Sunday.
    const Day gedaliah = at(0, 3);
    const bool gedaliah_moved = weekday_of(gedaliah) == SHABBAT;
    add(FAST_GEDALIAH, gedaliah_moved ? gedaliah + std::chrono::days{1} : gedaliah, gedaliah_moved);
    // 10 Tevet never falls on the Sabbath in the fixed calendar.
    add(FAST_TEVET, at(3, 10), false);
    // 13 Adar (Adar II): on the Sabbath it is brought forward to Thursday.
    const Day esther = at(shifted(5, s.month_count), 13);
    const bool esther_moved = weekday_of(esther) == SHABBAT;
    add(FAST_ESTHER, esther_moved ? esther - std::chrono::days{2} : esther, esther_moved);
    const Day tammuz = at(shifted(9, s.month_count), 17);
    const bool tammuz_moved = weekday_of(tammuz) == SHABBAT;
    add(FAST_TAMMUZ, tammuz_moved ? tammuz + std::chrono::days{1} : tammuz, tammuz_moved);
}

void add_new_moons(int hy, const YearShape& s, std::vector<DayEntry>& out) {
    // Tishre's new moon is Rosh HaShanah, which the festival table holds.
    for (int m = 1; m < s.month_count; ++m) {
        const bool two_days = s.month_lengths[static_cast<std::size_t>(m - 1)] == 30;
        const Day first =
            two_days ? to_day(HebrewDay{hy, m - 1, 30}, s) : to_day(HebrewDay{hy, m, 1}, s);
        out.push_back(
            DayEntry{first, two_days ? 2 : 1, EntryKind::new_moon, m, s.month_count, false});
    }
}

}  // namespace

std::vector<DayEntry> hebrew_year_entries(int hebrew_year, bool israel, bool all) {
    const YearShape s = year_shape(hebrew_year);
    std::vector<DayEntry> out;
    const Day av_9 = to_day(HebrewDay{hebrew_year, shifted(10, s.month_count), 9}, s);
    const bool av_moved = weekday_of(av_9) == SHABBAT;
    for (int r = 0; r < static_cast<int>(HOLIDAY_COUNT); ++r) {
        const HolidayRecord& rec = HOLIDAY_TABLE[static_cast<std::size_t>(r)];
        if (r == RECORD_AV_9 && av_moved) continue;
        if (r == RECORD_AV_10 && !av_moved) continue;
        int days = rec.days;
        int first_day = rec.first_day;
        if (israel && r == RECORD_PESACH) days = 7;
        if (israel && r == RECORD_SHAVUOT) days = 1;
        if (israel && r == RECORD_SIMCHAT_TORAH) first_day = 22;
        const Day first =
            to_day(HebrewDay{hebrew_year, shifted(rec.month, s.month_count), first_day}, s);
        out.push_back(
            DayEntry{first, days, EntryKind::festival, r, s.month_count, r == RECORD_AV_10});
    }
    if (all) {
        add_minor_fasts(hebrew_year, s, out);
        add_new_moons(hebrew_year, s, out);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const DayEntry& a, const DayEntry& b) { return a.first < b.first; });
    return out;
}

std::vector<DayEntry> entries_between(Day first, Day last, bool israel, bool all) {
    std::vector<DayEntry> out;
    for (int hy = to_hebrew(first).year; hy <= to_hebrew(last).year; ++hy)
        for (const DayEntry& e : hebrew_year_entries(hy, israel, all))
            if (e.first >= first && e.first <= last) out.push_back(e);
    return out;
}

std::vector<DayEntry> entries_on(Day day, bool israel) {
    std::vector<DayEntry> out;
    // Every entry of a Hebrew year ends within that year.
    for (const DayEntry& e : hebrew_year_entries(to_hebrew(day).year, israel, true))
        if (e.first <= day && day < e.first + std::chrono::days{e.days}) out.push_back(e);
    return out;
}

std::string entry_name(const DayEntry& entry, bool hebrew) {
    switch (entry.kind) {
        case EntryKind::festival: {
            const HolidayRecord& rec = HOLIDAY_TABLE[static_cast<std::size_t>(entry.id)];
            if (hebrew) return utf8_from_display(rec.hebrew_name.data());
            return rec.english_name.data();
        }
        case EntryKind::minor_fast: {
            const FastName& n = MINOR_FAST_NAMES[static_cast<std::size_t>(entry.id)];
            return std::string(hebrew ? n.hebrew : n.english);
        }
        case EntryKind::new_moon:
            return hebrew ? "ראש חודש " + month_name_he(entry.id, entry.month_count)
                          : "Rosh Chodesh " + month_name_en(entry.id, entry.month_count);
    }
    return {};
}

std::string kind_name(EntryKind kind) {
    switch (kind) {
        case EntryKind::festival:
            return "festival";
        case EntryKind::minor_fast:
            return "minor fast";
        case EntryKind::new_moon:
            return "new moon";
    }
    return {};
}

}  // namespace orv::date
