/*
 * Puts a day's entry into words, in English or Hebrew. entry_name builds its text in a fixed
 * order, from occasion and month to day count and molad, adding each piece only where it applies
 * and calling the other helpers for them. entry_key gives a word for scripts that doesn't depend
 * on the language, and entry_note counts back from the day kept to the weekday of the proper date.
 */
#include "date/entry_text.h"

#include "calendar/weekday.h"
#include "date/hebrew_text_utf8.h"
#include "date/names.h"

namespace orv::date {
namespace {

std::string day_of_days(const DayMark& m, bool hebrew) {
    // An occasion of a single day gets no count.
    if (m.days <= 1) return {};
    if (hebrew) return ", יום " + hebrew_numeral(m.day_number) + " מתוך " + hebrew_numeral(m.days);
    return ", day " + std::to_string(m.day_number) + " of " + std::to_string(m.days);
}

}  // namespace

std::string entry_month(const DayEntry& entry, int month_count, bool hebrew) {
    // entry_name calls this for every marked day and relies on the empty result for the other
    // kinds.
    if (entry.kind != MarkKind::roshchodesh && entry.kind != MarkKind::molad) return {};
    const int index = month_index(entry.mark.month, static_cast<int16_t>(month_count));
    return hebrew ? month_name_he(index, month_count) : month_name_en(index, month_count);
}

std::string molad_words(const MonthMolad& molad, bool hebrew) {
    // Room for five characters and the closing zero, as in "23:55"; snprintf cuts off what would
    // not fit.
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", molad.clock_hour, molad.clock_minute);
    const int weekday = weekday_of(molad.civil_day);
    const std::string parts = std::to_string(molad.clock_parts);
    if (hebrew)
        return weekday_name_he(weekday) + " " + clock + " ו־" + parts +
               (molad.clock_parts == 1 ? " חלק" : " חלקים");
    return weekday_name_en(weekday) + " " + clock + " and " + parts +
           (molad.clock_parts == 1 ? " part" : " parts");
}

std::string entry_name(const DayEntry& entry, int month_count, bool israel, bool hebrew) {
    switch (entry.kind) {
        case MarkKind::reading:
            return std::string(reading_name(entry.reading, hebrew));
        case MarkKind::omer:
            return hebrew ? "ספירת העומר, יום " + hebrew_numeral(entry.omer)
                          : "Omer, day " + std::to_string(entry.omer);
        case MarkKind::dafyomi:
            return std::string(daf_yomi_label(hebrew)) + daf_yomi_name(entry.daf, hebrew);
        default:
            break;
    }
    // From here on the entry is one of the core's marks. The kinds handled above come from
    // walk_days with mark left at its default, so it must not be read for them.
    const DayMark& m = entry.mark;
    std::string name(occasion_name(m.occasion, hebrew));
    if (m.occasion == Occasion::rosh_chodesh || m.occasion == Occasion::shabbat_mevarchim)
        name += ' ';
    name += entry_month(entry, month_count, hebrew);
    if (m.occasion == Occasion::shmini_atzeret && israel)
        name += hebrew ? ", " + std::string(occasion_name(Occasion::simchat_torah, true))
                       : ", " + std::string(occasion_name(Occasion::simchat_torah, false));
    name += day_of_days(m, hebrew);
    // The last day of the count gets its own name after it: with 7 days, day 7 ends in ", day 7 of
    // 7 (Hoshana Rabba)".
    if (m.occasion == Occasion::sukkot && m.day_number == m.days)
        name += hebrew ? " (הושענא רבה)" : " (Hoshana Rabba)";
    if (m.occasion == Occasion::shabbat_mevarchim)
        name += (hebrew ? ", המולד " : ", molad ") + molad_words(entry.molad, hebrew);
    return name;
}

std::string entry_key(const DayEntry& entry) {
    switch (entry.kind) {
        case MarkKind::reading:
        case MarkKind::omer:
        case MarkKind::dafyomi:
            return std::string(kind_word(entry.kind));
        default:
            return std::string(occasion_key(entry.mark.occasion));
    }
}

std::string entry_note(const DayEntry& entry, Day day, bool hebrew) {
    const int16_t shift = entry.mark.shift;
    if (entry.kind == MarkKind::reading || entry.kind == MarkKind::omer ||
        entry.kind == MarkKind::dafyomi || shift == 0)
        return {};
    // shift is the day kept less the proper date, so it is taken away again: kept on Sunday with
    // shift 1 gives "postponed from" Shabbat, kept on Thursday with shift -1 gives "brought
    // forward from" Friday.
    const int dated = weekday_of(day - std::chrono::days{shift});
    if (hebrew) return (shift > 0 ? "נדחה מיום " : "הוקדם מיום ") + weekday_name_he(dated);
    return (shift > 0 ? "postponed from " : "brought forward from ") + weekday_name_en(dated);
}

}  // namespace orv::date
