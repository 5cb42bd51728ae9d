/*
 * Walks a range of days in order and hands each to a callback with its marks, reading, Omer count
 * and Daf Yomi page. The outer loop takes one Hebrew year at a time and gathers its lists; the
 * inner loops go through its months and days, moving a cursor forward through each list, so the
 * lists must be in day order. The walk ends when the callback returns false, when a day lies past
 * last, or when a year begins after it.
 */
#include "date/entry_stream.h"

#include <vector>

#include "date/readings.h"
#include "holidays/omer.h"

namespace orv::date {
namespace {

bool wants(MarkKinds kinds, MarkKind kind) {
    return (kinds & kind_bit(kind)) != 0;
}

// The weekly readings of the Sabbaths of Hebrew year `shape`, from its own
// schedule and the year before's, which holds those of its 1..23 Tishre.
std::vector<ReadingDay> year_readings(const YearShape& shape,
                                      const std::vector<ReadingDay>& year_before,
                                      const std::vector<ReadingDay>& own) {
    const Day first = shape.new_year;
    // The new year is day 0, so a year of 354 days ends at offset 353.
    const Day last = first + std::chrono::days{shape.length - 1};
    std::vector<ReadingDay> out;
    // The year before comes first to keep the result in day order, as the cursor in walk_days
    // needs. The bounds drop what belongs to a neighbouring year.
    for (const std::vector<ReadingDay>* schedule : {&year_before, &own})
        for (const ReadingDay& r : *schedule)
            if (r.day >= first && r.day <= last && r.reading.is_weekly()) out.push_back(r);
    return out;
}

}  // namespace

void walk_days(Day first, Day last, Observance observance, MarkKinds kinds,
               const std::function<bool(const DayOfWalk&)>& each, bool candle_days) {
    const bool israel = observance == Observance::israel;
    std::vector<DayEntry> entries;
    const bool with_readings = wants(kinds, MarkKind::reading);
    const int first_year = to_hebrew(first).year;
    // Each year's schedule is made once, and serves the next year's Tishre.
    std::vector<ReadingDay> schedule =
        with_readings ? reading_schedule(first_year - 1, israel) : std::vector<ReadingDay>{};
    // The loop has no bound of its own: it is left by the returns inside it.
    for (int hy = first_year;; ++hy) {
        const YearShape shape = year_shape(static_cast<int16_t>(hy));
        if (shape.new_year > last) return;
        std::vector<DayMark> marks;
        for (const DayMark& m : year_marks(shape, observance))
            if (wants(kinds, m.kind)) marks.push_back(m);
        std::vector<ReadingDay> readings;
        if (with_readings) {
            std::vector<ReadingDay> own = reading_schedule(hy, israel);
            // This must come before the move below, which replaces the schedule of the year before
            // with this year's own.
            readings = year_readings(shape, schedule, own);
            schedule = std::move(own);
        }
        // Worked out only when molads are asked for, and read below only for Shabbat Mevarchim
        // marks.
        const YearMolads molads = wants(kinds, MarkKind::molad) ? year_molads(hy) : YearMolads{};
        const std::vector<CandleDay> candles =
            candle_days ? year_candle_days(shape, observance) : std::vector<CandleDay>{};
        std::size_t next_candle = 0;
        std::size_t next_mark = 0;
        std::size_t next_reading = 0;
        // Days since the new year, running on across the months: after a first month of 30 days,
        // day 1 of the second is offset 30. Marks and candle days are matched by this offset,
        // readings by the day itself.
        int16_t offset = 0;
        for (int16_t m = 0; m < shape.month_count; ++m) {
            const int16_t length = shape.month_lengths[static_cast<std::size_t>(m)];
            for (int16_t d = 1; d <= length; ++d, ++offset) {
                const Day day = shape.new_year + std::chrono::days{offset};
                // The cursors stay put on skipped days, so the first day wanted has to move them
                // past what lies before it.
                if (day < first) continue;
                if (day > last) return;
                // The storage is used again for the next day, so the callback must not keep the
                // span of entries after it returns.
                entries.clear();
                while (next_mark < marks.size() && marks[next_mark].day < offset) ++next_mark;
                // A day may have several marks, and each becomes an entry of its own.
                for (; next_mark < marks.size() && marks[next_mark].day == offset; ++next_mark) {
                    const DayMark& mark = marks[next_mark];
                    DayEntry e{mark.kind, mark};
                    if (mark.occasion == Occasion::shabbat_mevarchim)
                        e.molad = molads.months[static_cast<std::size_t>(
                            month_index(mark.month, shape.month_count))];
                    entries.push_back(e);
                }
                while (next_reading < readings.size() && readings[next_reading].day < day)
                    ++next_reading;
                // One reading a day at most: a second for the same day would be passed over on the
                // next.
                if (next_reading < readings.size() && readings[next_reading].day == day) {
                    DayEntry e{MarkKind::reading};
                    e.reading = readings[next_reading].reading;
                    entries.push_back(e);
                }
                const HebrewDate date{shape.year, m, d};
                if (wants(kinds, MarkKind::omer)) {
                    // Zero or less means that the day has no Omer count, and no entry is made.
                    if (const int16_t n = omer_day(date); n > 0) {
                        DayEntry e{MarkKind::omer};
                        e.omer = n;
                        entries.push_back(e);
                    }
                }
                if (wants(kinds, MarkKind::dafyomi)) {
                    if (const std::optional<DafYomi> daf = daf_yomi_on(day)) {
                        DayEntry e{MarkKind::dafyomi};
                        e.daf = *daf;
                        entries.push_back(e);
                    }
                }
                while (next_candle < candles.size() && candles[next_candle].day < offset)
                    ++next_candle;
                // Finds the end of the day's run without moving next_candle, which passes over the
                // run on the next day. With no candle days the two are equal and the span is
                // empty.
                std::size_t end_candle = next_candle;
                while (end_candle < candles.size() && candles[end_candle].day == offset)
                    ++end_candle;
                const std::span<const CandleDay> today(candles.data() + next_candle,
                                                       end_candle - next_candle);
                if (!each(DayOfWalk{day, date, shape.month_count, entries, today})) return;
            }
        }
    }
}

}  // namespace orv::date
