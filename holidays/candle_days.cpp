#include "holidays/candle_days.h"

#include <algorithm>

#include "calendar/weekday.h"
#include "holidays/day_marks.h"

namespace orv {

std::vector<CandleDay> year_candle_days(const YearShape& shape, Observance observance) {
    const auto length = static_cast<std::size_t>(shape.length);
    const auto weekday = [&shape](std::size_t day) {
        return weekday_after(static_cast<int16_t>(shape.new_year_weekday),
                             static_cast<int32_t>(day % DAYS_PER_WEEK));
    };
    // Which days are holy, a Sabbath or a yom tov, with the day after the
    // year's last: the next year's Rosh Hashana.
    std::vector<bool> yom_tov(length + 1, false);
    yom_tov[length] = true;
    const std::vector<DayMark> marks = year_marks(shape, observance);
    for (const DayMark& m : marks)
        if (m.kind == MarkKind::yomtov) yom_tov[static_cast<std::size_t>(m.day)] = true;
    const auto sabbath = [&weekday](std::size_t day) { return weekday(day) == SATURDAY; };
    const auto holy = [&](std::size_t day) { return yom_tov[day] || sabbath(day); };

    std::vector<CandleDay> out;
    const auto add = [&out](std::size_t day, CandleKind kind) {
        CandleDay c;
        c.day = static_cast<int16_t>(day);
        c.kind = kind;
        out.push_back(c);
        return &out.back();
    };
    for (std::size_t d = 0; d < length; ++d) {
        if (holy(d + 1)) {
            // The Sabbath's candles are lit before sunset, also on a yom tov
            // Friday; a yom tov after a holy day is lit after nightfall.
            const bool before_sunset = !holy(d) || sabbath(d + 1);
            add(d, before_sunset ? CandleKind::candles : CandleKind::candles_at_night);
        } else if (holy(d)) {
            add(d, CandleKind::havdalah);
        }
    }
    for (const DayMark& m : marks) {
        const auto d = static_cast<std::size_t>(m.day);
        if (m.kind == MarkKind::fast) {
            // A minor fast runs from dawn; the fast of Av from the sunset
            // before the day it is kept. One that runs into a Sabbath or yom
            // tov (the firstborn's on the eve of Pesach, Asara B'Tevet on a
            // Friday) ends with its candles rather than at nightfall.
            const bool av = m.occasion == Occasion::tisha_bav;
            add(av ? d - 1 : d, CandleKind::fast_begins)->fast_of_av = av;
            if (!holy(d + 1)) add(d, CandleKind::fast_ends)->fast_of_av = av;
        }
        // The evening of Erev Chanukah lights one candle, each evening of its
        // first seven days one more.
        const bool eve = m.occasion == Occasion::erev_chanukah;
        if (eve || (m.occasion == Occasion::chanukah && m.day_number < m.days)) {
            CandleDay* c = add(d, CandleKind::chanukah);
            c->candles = static_cast<int16_t>(eve ? 1 : m.day_number + 1);
            c->chanukah_time = weekday(d) == FRIDAY     ? ChanukahTime::before_sabbath
                               : weekday(d) == SATURDAY ? ChanukahTime::after_sabbath
                                                        : ChanukahTime::nightfall;
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const CandleDay& a, const CandleDay& b) {
        return a.day != b.day ? a.day < b.day : a.kind < b.kind;
    });
    return out;
}

}  // namespace orv
