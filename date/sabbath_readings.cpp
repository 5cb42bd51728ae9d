/*
 * Lists the Sabbaths of a Hebrew year with the number of the reading or festival each one takes.
 * For the diaspora the core's schedule is converted entry by entry, its names turned back into
 * numbers. For Israel the code walks the Saturdays itself, settles the festivals first and draws
 * the other readings in turn, splitting a later joined reading when Israel is ahead. Range and
 * single-day lookups filter these yearly lists.
 */
#include "date/sabbath_readings.h"

#include "date/hebrew_text_utf8.h"
#include "readings/parsha_schedule.h"

namespace orv::date {
namespace {

using std::chrono::days;

constexpr int SHABBAT = 7;
// Positions in FESTIVAL_SABBATH_NAMES, where reading_name looks them up, so they must keep that
// table's order.
constexpr int FESTIVAL_PESACH = 0, FESTIVAL_SHAVUOT = 1, FESTIVAL_ROSH_HASHANA = 2,
              FESTIVAL_YOM_KIPUR = 3, FESTIVAL_SUCCOT = 4, FESTIVAL_SHEMINI_ATZ = 5;
// The first joined reading whose halves Israel reads apart when it is ahead:
// Behar-Bechukotai (56); Hukkat-Balak, Mattot-Mase and Nitzavim-Vayelech follow.
constexpr int FIRST_REALIGNING_JOIN = 56;
// Subtracted from a joined reading's number to find its place in JOINED_FIRST_HALF: 56 - 53 = 3
// gives 31.
constexpr int FIRST_JOINED = 53;
// First halves of the joined readings 53..59.
constexpr std::array<int, 7> JOINED_FIRST_HALF = {21, 26, 28, 31, 38, 41, 50};

struct YearInputs {
    YearShape shape;
    HebrewYearData data;
    int shavuot_weekday = 0;
    int next_new_year_weekday = 0;
};

YearInputs inputs_of(int hy) {
    YearInputs in;
    in.shape = year_shape(hy);
    compute_molads(static_cast<int16_t>(hy), in.data);
    // Months count from 0 at Tishre; a leap year's extra month comes before Sivan and moves it
    // from 8 to 9.
    const int sivan = in.shape.month_count == 13 ? 9 : 8;
    in.shavuot_weekday = weekday_of(to_day(HebrewDay{hy, sivan, 6}));
    in.next_new_year_weekday = weekday_of(in.shape.new_year + days{in.shape.length});
    return in;
}

// Searches the festival names first. The result is a position in the table that matched, and
// festival tells which one; a name in neither gives -1.
int index_of(const char* name, bool& festival) {
    for (std::size_t i = 0; i < FESTIVAL_SABBATH_NAMES.size(); ++i)
        if (name == FESTIVAL_SABBATH_NAMES[i]) {
            festival = true;
            return static_cast<int>(i);
        }
    for (std::size_t i = 0; i < PARSHA_NAMES.size(); ++i)
        if (name == PARSHA_NAMES[i]) {
            festival = false;
            return static_cast<int>(i);
        }
    festival = false;
    return -1;
}

std::vector<SabbathReading> diaspora_schedule(int hy) {
    const YearInputs in = inputs_of(hy);
    const ParshaSchedule schedule = build_parsha_schedule(
        in.data.molad_day[0], in.data.molad_hour[0], in.data.molad_part[0], in.data.months_before,
        in.data.month_count, in.shape.month_lengths, static_cast<int16_t>(in.shavuot_weekday),
        static_cast<int16_t>(in.next_new_year_weekday), Language::english);
    std::vector<SabbathReading> out;
    for (const ParshaEntry& e : schedule) {
        if (e.name == nullptr) break;
        // Month 0 after the year's last month is Tishre of the next year.
        const bool next_year = !out.empty() && e.month == 0 && e.day < 24;
        const HebrewDay hd{next_year ? hy + 1 : hy, e.month, e.day};
        SabbathReading r;
        r.day = to_day(hd);
        r.index = index_of(e.name, r.festival);
        out.push_back(r);
    }
    return out;
}

std::vector<SabbathReading> israel_schedule(int hy) {
    const YearInputs in = inputs_of(hy);
    const YearShape& s = in.shape;
    const int nissan = s.month_count == 13 ? 7 : 6;
    const int sivan = s.month_count == 13 ? 9 : 8;
    // The last Saturday of Tishre: Bereshit.
    const Day tishre_30 = s.new_year + days{29};
    // A Saturday counts as 7, so the remainder is the number of days back to it: when 30 Tishre is
    // a Tuesday, 3 days back is 27 Tishre.
    const Day bereshit = tishre_30 - days{weekday_of(tishre_30) % 7};
    const Day end = s.new_year + days{s.length + 22};  // 23 Tishre of the next year
    std::vector<SabbathReading> out{SabbathReading{bereshit, false, 0}};
    int16_t k = 0;
    int ahead = 0;  // Sabbaths Israel has read that the diaspora kept as festival days
    for (Day day = bereshit + days{7}; day <= end; day += days{7}) {
        const HebrewDay hd = to_hebrew(day);
        // The walk ends by 23 Tishre, so a day of the next year is in Tishre and its tests below
        // need no month.
        const bool next_year = hd.year != hy;
        SabbathReading r{day, true, -1};
        if (!next_year && hd.month == nissan && hd.day >= 15 && hd.day <= 21)
            r.index = FESTIVAL_PESACH;
        else if (!next_year && hd.month == sivan && hd.day == 6)
            r.index = FESTIVAL_SHAVUOT;
        else if (next_year && hd.day == 10)
            r.index = FESTIVAL_YOM_KIPUR;
        else if (next_year && (hd.day == 1 || hd.day == 2))
            r.index = FESTIVAL_ROSH_HASHANA;
        else if (next_year && hd.day >= 15 && hd.day <= 21)
            r.index = FESTIVAL_SUCCOT;
        else if (next_year && hd.day == 22)
            r.index = FESTIVAL_SHEMINI_ATZ;
        if (r.index < 0) {
            // These two days never both fall on a Sabbath in one year: when 22 Nissan does, 6
            // Sivan is a Sunday. So ahead is at most 1.
            if (!next_year &&
                ((hd.month == nissan && hd.day == 22) || (hd.month == sivan && hd.day == 7)))
                ++ahead;
            ++k;
            const int16_t before = k;
            int reading = next_regular_reading(k, static_cast<int16_t>(s.new_year_weekday),
                                               static_cast<int16_t>(s.month_count), s.month_lengths,
                                               static_cast<int16_t>(in.shavuot_weekday),
                                               static_cast<int16_t>(in.next_new_year_weekday));
            // Joined readings 53 to 55 stay joined even while Israel is ahead. At 56, k goes back
            // to its value from before the call, which may have moved it on; 31 is read alone, the
            // next Sabbath continues from k + 1, and ahead returns to 0.
            if (ahead > 0 && reading >= FIRST_REALIGNING_JOIN) {
                k = before;
                reading = JOINED_FIRST_HALF[static_cast<std::size_t>(reading - FIRST_JOINED)];
                --ahead;
            }
            r.festival = false;
            r.index = reading;
        }
        out.push_back(r);
    }
    return out;
}

}  // namespace

std::vector<SabbathReading> reading_schedule(int hebrew_year, bool israel) {
    return israel ? israel_schedule(hebrew_year) : diaspora_schedule(hebrew_year);
}

std::vector<SabbathReading> readings_between(Day first, Day last, bool israel) {
    std::vector<SabbathReading> out;
    // The Sabbaths of 1..23 Tishre belong to the previous year's schedule.
    for (int hy = to_hebrew(first).year - 1; hy <= to_hebrew(last).year; ++hy)
        for (const SabbathReading& r : reading_schedule(hy, israel))
            if (r.day >= first && r.day <= last) out.push_back(r);
    return out;
}

// Builds the schedules of two Hebrew years for one day. A day that is not a Sabbath is in neither
// and comes back with index -1, for which reading_name gives an empty string.
SabbathReading reading_on(Day day, bool israel) {
    const std::vector<SabbathReading> found = readings_between(day, day, israel);
    return found.empty() ? SabbathReading{day, false, -1} : found.front();
}

std::string reading_name(const SabbathReading& reading, bool hebrew) {
    if (reading.index < 0) return {};
    const auto i = static_cast<std::size_t>(reading.index);
    if (reading.festival)
        return hebrew ? utf8_from_display(FESTIVAL_SABBATH_NAMES_HE[i]) : FESTIVAL_SABBATH_NAMES[i];
    return hebrew ? utf8_from_display(PARSHA_NAMES_HE[i]) : PARSHA_NAMES[i];
}

}  // namespace orv::date
