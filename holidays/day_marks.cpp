#include "holidays/day_marks.h"

#include <algorithm>
#include <array>

#include "calendar/hebrew_year.h"
#include "calendar/weekday.h"
#include "holidays/holiday_table.h"

namespace orv {
namespace {

// The festivals' occasions share the festival table's order.
static_assert(static_cast<int>(Occasion::tisha_bav) == static_cast<int>(Festival::tisha_bav) &&
              static_cast<int>(Occasion::rosh_hashana) == 0);

// The kind of each occasion whose kind does not depend on its day.
constexpr MarkKind fixed_kind(Occasion o) {
    switch (o) {
        case Occasion::rosh_hashana:
        case Occasion::yom_kippur:
        case Occasion::shmini_atzeret:
        case Occasion::simchat_torah:
        case Occasion::shavuot:
            return MarkKind::yomtov;
        case Occasion::sukkot:
        case Occasion::pesach:
            return MarkKind::cholhamoed;  // their yom tov days are set by mark_kind
        case Occasion::tisha_bav:
        case Occasion::tzom_gedaliah:
        case Occasion::asara_btevet:
        case Occasion::taanit_esther:
        case Occasion::tzom_tammuz:
        case Occasion::taanit_bechorot:
            return MarkKind::fast;
        case Occasion::erev_rosh_hashana:
        case Occasion::erev_yom_kippur:
        case Occasion::erev_sukkot:
        case Occasion::erev_chanukah:
        case Occasion::erev_purim:
        case Occasion::erev_pesach:
        case Occasion::erev_shavuot:
        case Occasion::erev_tisha_bav:
            return MarkKind::erev;
        case Occasion::shabbat_shuva:
        case Occasion::shabbat_shira:
        case Occasion::shabbat_shekalim:
        case Occasion::shabbat_zachor:
        case Occasion::shabbat_parah:
        case Occasion::shabbat_hachodesh:
        case Occasion::shabbat_hagadol:
        case Occasion::shabbat_chazon:
        case Occasion::shabbat_nachamu:
            return MarkKind::shabbat;
        case Occasion::yom_hashoah:
        case Occasion::yom_hazikaron:
        case Occasion::yom_haatzmaut:
        case Occasion::yom_yerushalayim:
        case Occasion::sigd:
        case Occasion::yom_haaliyah:
            return MarkKind::modern;
        case Occasion::rosh_chodesh:
            return MarkKind::roshchodesh;
        case Occasion::shabbat_mevarchim:
            return MarkKind::molad;
        default:
            return MarkKind::minor;
    }
}

// The first Hebrew year in which each of the State of Israel's days was
// kept: Independence Day and the Day of Remembrance from 1949 (5709), the
// first anniversary; Holocaust Remembrance Day from 5711, when the Knesset
// fixed its date; Jerusalem Day from 5728, when it was proclaimed; the Sigd as
// a state holiday from 5769; Aliyah Day from 5777.
constexpr int16_t FIRST_YOM_HASHOAH = 5711;
constexpr int16_t FIRST_YOM_HAATZMAUT = 5709;
constexpr int16_t FIRST_YOM_YERUSHALAYIM = 5728;
constexpr int16_t FIRST_SIGD = 5769;
constexpr int16_t FIRST_YOM_HAALIYAH = 5777;
// From 5764 Independence Day on a Monday is kept on the Tuesday, so that the
// Day of Remembrance before it does not follow the Sabbath.
constexpr int16_t FIRST_MONDAY_MOVE = 5764;

class YearMarks {
public:
    YearMarks(const YearShape& shape, Observance observance)
        : shape_(shape), observance_(observance) {}

    int16_t at(HebrewMonth month, int16_t day) const {
        return day_of_year(month_index(month, shape_.month_count), day, shape_.month_lengths);
    }
    int16_t weekday(int16_t day) const {
        return weekday_after(static_cast<int16_t>(shape_.new_year_weekday), day % DAYS_PER_WEEK);
    }
    // The Sabbath on or before `day`, and the last one before it.
    int16_t sabbath_on_or_before(int16_t day) const {
        return static_cast<int16_t>(day - weekday(day) % DAYS_PER_WEEK);
    }
    int16_t sabbath_before(int16_t day) const {
        return sabbath_on_or_before(static_cast<int16_t>(day - 1));
    }

    void add(Occasion o, int16_t day, int16_t shift = 0) { add_days(o, day, 1, shift); }
    // An occasion of `days` consecutive days from `first`, each day a mark.
    void add_days(Occasion o, int16_t first, int16_t days, int16_t shift = 0) {
        for (int16_t n = 1; n <= days; ++n) {
            DayMark m;
            m.day = static_cast<int16_t>(first + n - 1);
            m.occasion = o;
            m.kind = mark_kind(o, n, days, observance_);
            m.day_number = n;
            m.days = days;
            m.shift = shift;
            marks_.push_back(m);
        }
    }

    void add_festivals();
    void add_fasts_and_eves();
    void add_minor_days();
    void add_birkat_hachamah();
    void add_sabbaths();
    void add_modern_days();
    void add_new_moons();

    std::vector<DayMark> take() {
        std::stable_sort(marks_.begin(), marks_.end(), [](const DayMark& a, const DayMark& b) {
            return a.day != b.day ? a.day < b.day : a.occasion < b.occasion;
        });
        return std::move(marks_);
    }

private:
    const YearShape& shape_;
    Observance observance_;
    std::vector<DayMark> marks_;
};

// The festivals of the table, each day a mark. In Israel Simchat Torah is
// kept with Shmini Atzeret, one day marked once.
void YearMarks::add_festivals() {
    for (std::size_t r = 0; r < FESTIVAL_COUNT; ++r) {
        const auto f = static_cast<Festival>(r);
        if (f == Festival::simchat_torah && observance_ == Observance::israel) continue;
        const HolidayRecord rec = observed_record(f, observance_);
        const int16_t dated = at(rec.month, rec.first_day);
        const int16_t move = festival_move(f, weekday(dated));
        add_days(static_cast<Occasion>(r), static_cast<int16_t>(dated + move), rec.days, move);
    }
}

void YearMarks::add_fasts_and_eves() {
    constexpr std::array<Occasion, MINOR_FAST_COUNT> FASTS = {
        Occasion::tzom_gedaliah, Occasion::asara_btevet, Occasion::taanit_esther,
        Occasion::tzom_tammuz};
    for (std::size_t f = 0; f < MINOR_FAST_COUNT; ++f) {
        const int16_t dated = at(MINOR_FAST_DATES[f].month, MINOR_FAST_DATES[f].day);
        const int16_t move = minor_fast_move(static_cast<MinorFast>(f), weekday(dated));
        add(FASTS[f], static_cast<int16_t>(dated + move), move);
    }
    // The fast of the firstborn on the eve of Pesach; on a Sabbath eve it is
    // brought forward to the Thursday.
    const int16_t erev_pesach = at(HebrewMonth::nissan, 14);
    const int16_t bechorot_move = fast_move(weekday(erev_pesach), true);
    add(Occasion::taanit_bechorot, static_cast<int16_t>(erev_pesach + bechorot_move),
        bechorot_move);

    // The eve of the next year's Rosh Hashana is this year's last day.
    add(Occasion::erev_rosh_hashana, static_cast<int16_t>(shape_.length - 1));
    add(Occasion::erev_yom_kippur, at(HebrewMonth::tishre, 9));
    add(Occasion::erev_sukkot, at(HebrewMonth::tishre, 14));
    add(Occasion::erev_chanukah, at(HebrewMonth::kislev, 24));
    add(Occasion::erev_purim, at(HebrewMonth::adar, 13));
    add(Occasion::erev_pesach, erev_pesach);
    add(Occasion::erev_shavuot, at(HebrewMonth::sivan, 5));
    // The fast of Av begins at nightfall of its eve: the day before the day
    // it is kept (the Sabbath 9 Av when it is put off to Sunday).
    const int16_t av9 = at(HebrewMonth::av, 9);
    add(Occasion::erev_tisha_bav,
        static_cast<int16_t>(av9 + festival_move(Festival::tisha_bav, weekday(av9)) - 1));
}

void YearMarks::add_minor_days() {
    add(Occasion::shushan_purim, at(HebrewMonth::adar, 15));
    if (shape_.month_count == LEAP_YEAR_MONTHS) {
        add(Occasion::purim_katan, at(HebrewMonth::adar_i, 14));
        add(Occasion::shushan_purim_katan, at(HebrewMonth::adar_i, 15));
    }
    add(Occasion::pesach_sheni, at(HebrewMonth::iyar, 14));
    add(Occasion::tu_bav, at(HebrewMonth::av, 15));
    add(Occasion::rosh_hashana_labehemot, at(HebrewMonth::elul, 1));
    // The daughters' festival on (the first day of) Rosh Chodesh Tevet.
    const bool full_kislev = shape_.month_lengths[static_cast<std::size_t>(
                                 month_index(HebrewMonth::kislev, shape_.month_count))] == 30;
    add(Occasion::chag_habanot, static_cast<int16_t>(at(HebrewMonth::tevet, 1) - full_kislev));
    // When 15 Adar is a Sabbath, Jerusalem reads the Megillah on the Friday
    // and holds the Purim meal on Sunday 16 Adar.
    const int16_t shushan = at(HebrewMonth::adar, 15);
    if (weekday(shushan) == SATURDAY)
        add(Occasion::purim_meshulash, static_cast<int16_t>(shushan + 1));
    add_birkat_hachamah();
    // Selichot begin on the night after the Sabbath before Rosh Hashana,
    // at least four days before it: the Sabbath a week earlier when Rosh
    // Hashana falls on a Monday or Tuesday.
    const auto next_new_year = static_cast<int16_t>(shape_.length);
    int16_t selichot = sabbath_before(next_new_year);
    if (next_new_year - selichot < 4) selichot = static_cast<int16_t>(selichot - DAYS_PER_WEEK);
    add(Occasion::leil_selichot, selichot);
}

// The sun returns to its place at the hour of its creation, by the year of
// 365 1/4 days, at the start of a Wednesday once in 28 years: on 26 March
// of the Julian calendar, in the civil years 21 after a multiple of 28
// (1981, 2009, 2037).
void YearMarks::add_birkat_hachamah() {
    const int civil_year = shape_.year - 3760;  // the spring of this Hebrew year
    if (civil_year % 28 != 21) return;
    // Days from 1 January 1970 to 26 March of the Julian year, by the
    // Julian day number (whose day 2440588 is 1 January 1970).
    const int a = (14 - 3) / 12;
    const int y = civil_year + 4800 - a;
    const int m = 3 + 12 * a - 3;
    const int julian_day = 26 + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
    const std::chrono::sys_days day{std::chrono::days{julian_day - 2440588}};
    add(Occasion::birkat_hachamah, static_cast<int16_t>((day - shape_.new_year).count()));
}

void YearMarks::add_sabbaths() {
    // Shuva between Rosh Hashana and Yom Kippur. Shira, the Sabbath of the
    // Song at the Sea, reads Beshalach: the sixteenth reading from Bereshit,
    // which is read on the first Sabbath after 23 Tishre, with none joined or
    // put off between them.
    add(Occasion::shabbat_shuva, sabbath_on_or_before(at(HebrewMonth::tishre, 9)));
    const int16_t bereshit = sabbath_on_or_before(at(HebrewMonth::tishre, 30));
    add(Occasion::shabbat_shira, static_cast<int16_t>(bereshit + 15 * DAYS_PER_WEEK));
    // The four portions: Shekalim on or before 1 Adar, Zachor before Purim,
    // HaChodesh on or before 1 Nissan and Parah the Sabbath before it.
    add(Occasion::shabbat_shekalim, sabbath_on_or_before(at(HebrewMonth::adar, 1)));
    add(Occasion::shabbat_zachor, sabbath_before(at(HebrewMonth::adar, 14)));
    const int16_t hachodesh = sabbath_on_or_before(at(HebrewMonth::nissan, 1));
    add(Occasion::shabbat_parah, static_cast<int16_t>(hachodesh - DAYS_PER_WEEK));
    add(Occasion::shabbat_hachodesh, hachodesh);
    add(Occasion::shabbat_hagadol, sabbath_before(at(HebrewMonth::nissan, 15)));
    // Chazon on or before 9 Av, Nachamu the Sabbath after it.
    const int16_t chazon = sabbath_on_or_before(at(HebrewMonth::av, 9));
    add(Occasion::shabbat_chazon, chazon);
    add(Occasion::shabbat_nachamu, static_cast<int16_t>(chazon + DAYS_PER_WEEK));
}

void YearMarks::add_modern_days() {
    const int16_t year = shape_.year;
    if (year >= FIRST_YOM_HASHOAH) {
        // Not on a Friday (then the Thursday) nor on a Sunday, whose eve is
        // the Sabbath (then the Monday).
        const int16_t dated = at(HebrewMonth::nissan, 27);
        const int16_t w = weekday(dated);
        const int16_t move = w == FRIDAY ? -1 : w == SUNDAY ? 1 : 0;
        add(Occasion::yom_hashoah, static_cast<int16_t>(dated + move), move);
    }
    if (year >= FIRST_YOM_HAATZMAUT) {
        // Independence Day on 5 Iyar, which falls on a Monday, Wednesday,
        // Friday or Sabbath: from a Friday or Sabbath to the Thursday before,
        // from a Monday to the Tuesday; the Day of Remembrance the day before.
        const int16_t dated = at(HebrewMonth::iyar, 5);
        const int16_t w = weekday(dated);
        int16_t move = 0;
        if (w == FRIDAY) move = -1;
        if (w == SATURDAY) move = -2;
        if (w == MONDAY && year >= FIRST_MONDAY_MOVE) move = 1;
        const auto kept = static_cast<int16_t>(dated + move);
        add(Occasion::yom_hazikaron, static_cast<int16_t>(kept - 1), move);
        add(Occasion::yom_haatzmaut, kept, move);
    }
    if (year >= FIRST_YOM_YERUSHALAYIM) add(Occasion::yom_yerushalayim, at(HebrewMonth::iyar, 28));
    if (year >= FIRST_SIGD) {
        // 29 Cheshvan; on a Sabbath the Thursday before.
        const int16_t dated = at(HebrewMonth::cheshvan, 29);
        const int16_t move = weekday(dated) == SATURDAY ? -2 : 0;
        add(Occasion::sigd, static_cast<int16_t>(dated + move), move);
    }
    if (year >= FIRST_YOM_HAALIYAH) add(Occasion::yom_haaliyah, at(HebrewMonth::nissan, 10));
}

// Rosh Chodesh of every month but Tishre (whose first day is Rosh
// Hashana): two days, the 30th of the month before and the 1st, after a
// full month. The coming month is blessed on the last Sabbath before its
// first day of Rosh Chodesh.
void YearMarks::add_new_moons() {
    for (int16_t m = 1; m < shape_.month_count; ++m) {
        const bool two_days = shape_.month_lengths[static_cast<std::size_t>(m - 1)] == 30;
        const int16_t first = day_of_year(m, 1, shape_.month_lengths);
        const int16_t days = two_days ? 2 : 1;
        for (int16_t n = 1; n <= days; ++n) {
            DayMark mark;
            mark.day = static_cast<int16_t>(first - days + n);
            mark.occasion = Occasion::rosh_chodesh;
            mark.kind = MarkKind::roshchodesh;
            mark.day_number = n;
            mark.days = days;
            mark.month = month_at(m, shape_.month_count);
            marks_.push_back(mark);
        }
        DayMark blessing;
        blessing.day = sabbath_before(static_cast<int16_t>(first - days + 1));
        blessing.occasion = Occasion::shabbat_mevarchim;
        blessing.kind = MarkKind::molad;
        blessing.month = month_at(m, shape_.month_count);
        marks_.push_back(blessing);
    }
}

}  // namespace

MarkKind mark_kind(Occasion occasion, int16_t day_number, int16_t days, Observance observance) {
    if (occasion != Occasion::pesach && occasion != Occasion::sukkot) return fixed_kind(occasion);
    // The first day and, outside Israel, the second; Pesach's last day(s)
    // likewise. Sukkot's end is Shmini Atzeret, a festival of its own.
    const int16_t holy = observance == Observance::israel ? 1 : 2;
    if (day_number <= holy) return MarkKind::yomtov;
    if (occasion == Occasion::pesach && day_number > days - holy) return MarkKind::yomtov;
    return MarkKind::cholhamoed;
}

std::vector<DayMark> year_marks(const YearShape& shape, Observance observance) {
    YearMarks marks(shape, observance);
    marks.add_festivals();
    marks.add_fasts_and_eves();
    marks.add_minor_days();
    marks.add_sabbaths();
    marks.add_modern_days();
    marks.add_new_moons();
    return marks.take();
}

}  // namespace orv
