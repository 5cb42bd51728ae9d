/*
 * Settles which place a request is about and turns the sun's moments there into times on that
 * place's clock. request_place runs first and gathers position, zone, candle customs and
 * observance into one PlaceContext, or returns none when no place is named. day_clock and
 * candle_clock then take that context with a civil day. Both pass a function of the solar day to
 * on_local_date, which picks the solar day, rounds the moment and converts it to local time. A
 * moment that does not occur becomes a Clock without a time but with words saying why, and
 * clock_text gives an empty string for it.
 */
#include "date/cli/date_times.h"

#include <array>
#include <cstdio>

#include "places/city_sources.h"
#include "zmanim/day_times.h"

namespace orv::date {
namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::minutes;
using std::chrono::seconds;
using std::chrono::sys_seconds;

// The candle minutes of the communities whose custom is not the country's:
// Jerusalem lights 40 minutes before sunset, Haifa and Zikhron Ya'akov 30.
int customary_candle_minutes(const places::Place& p) {
    // Tested before the names, so that a place called Jerusalem outside Israel gets 18. The names
    // are matched exactly: another spelling in Israel gets 20.
    if (!p.in_israel) return 18;
    if (p.name == "Jerusalem") return 40;
    if (p.name == "Haifa" || p.name == "Zikhron Ya'akov" || p.name == "Zikhron Yaakov") return 30;
    return 20;
}

Place solar_place(const places::Place& p) {
    return Place{p.latitude, p.longitude, p.elevation};
}

// The moment that the function gives for a solar day, read on the place's
// clock, for the civil date `day`. The sun's day of a place is counted from
// its longitude: far from its zone's meridian (east of the date line) the
// civil date holds the solar day beside it. The day is the one whose noon
// falls on the civil date; its evening may run past local midnight and its
// midnight begin before it, and those moments stay with it.
template <typename Moment>
std::optional<places::LocalTime> on_local_date(const PlaceContext& pc, Day day, Moment moment,
                                               const CandleDay* c) {
    Day solar_day = day;
    // Without a solar noon to go by, the civil date itself serves as the solar day.
    if (const std::optional<SolarTime> noon = solar_noon(solar_place(pc.place), day)) {
        const places::LocalTime local = places::to_local(floor<seconds>(*noon), pc.zone);
        // At longitude -172 in a zone of UTC+13, the noon of solar day D is about 23:28 UTC, which
        // is 12:28 on D+1 there. The difference is then -1, and civil date D takes solar day D-1.
        solar_day = day + (day - local.date);
    }
    const std::optional<SolarTime> t = moment(solar_day);
    if (!t) return std::nullopt;
    // A candle day has its own rounding by kind. Other times go to the nearest minute, a half
    // upward: 18:04:30 gives 18:05 and 18:04:29 gives 18:04.
    const SolarTime announced =
        c != nullptr ? announced_minute(*t, *c) : SolarTime{floor<minutes>(*t + seconds{30})};
    return places::to_local(floor<seconds>(announced), pc.zone);
}

std::string none_words(ClockKind kind) {
    switch (kind) {
        case ClockKind::dawn:
        case ClockKind::misheyakir:
        case ClockKind::nightfall:
        case ClockKind::fast_begins:
        case ClockKind::fast_ends:
            return "the sun does not go that far below the horizon this day";
        default:
            return "the sun does not rise or set this day";
    }
}

using TimesField = std::optional<SolarTime> DayTimes::*;
struct DayClockField {
    ClockKind kind;
    TimesField field;
};
// day_clock returns its entries in this order. The array's size must match the entries: a shorter
// list would still compile, leaving a null member pointer for day_clock to follow.
constexpr std::array<DayClockField, 14> DAY_FIELDS = {{
    {ClockKind::midnight, &DayTimes::chatzot_night},
    {ClockKind::dawn, &DayTimes::alot_hashachar},
    {ClockKind::misheyakir, &DayTimes::misheyakir},
    {ClockKind::sunrise, &DayTimes::sunrise},
    {ClockKind::shema_mga, &DayTimes::sof_zman_shma_mga},
    {ClockKind::shema_gra, &DayTimes::sof_zman_shma},
    {ClockKind::tefilla_mga, &DayTimes::sof_zman_tfilla_mga},
    {ClockKind::tefilla_gra, &DayTimes::sof_zman_tfilla},
    {ClockKind::midday, &DayTimes::chatzot},
    {ClockKind::mincha_gedola, &DayTimes::mincha_gedola},
    {ClockKind::mincha_ketana, &DayTimes::mincha_ketana},
    {ClockKind::plag_hamincha, &DayTimes::plag_hamincha},
    {ClockKind::sunset, &DayTimes::sunset},
    {ClockKind::nightfall, &DayTimes::tzeit},
}};

ClockKind clock_kind_of(CandleKind kind) {
    switch (kind) {
        case CandleKind::candles:
        case CandleKind::candles_at_night:
            return ClockKind::candles;
        case CandleKind::havdalah:
            return ClockKind::havdalah;
        case CandleKind::fast_begins:
            return ClockKind::fast_begins;
        case CandleKind::fast_ends:
            return ClockKind::fast_ends;
        case CandleKind::chanukah:
            return ClockKind::chanukah;
    }
    return ClockKind::candles;
}

}  // namespace

Result<std::optional<PlaceContext>> request_place(const DateRequest& r,
                                                  const places::ConfigEnvironment& environment) {
    const PlaceInput& in = r.place_input;
    std::optional<places::Place> place;
    std::optional<bool> configured_israel;
    // The first source named decides, and its error is returned without trying the next. Any one
    // of latitude, longitude or zone is enough to choose the second branch.
    if (!in.city.empty()) {
        Result<places::Place> p = places::resolve_city(in.city);
        if (!p) return Error{p.error()};
        place = std::move(*p);
    } else if (!in.latitude.empty() || !in.longitude.empty() || !in.zone.empty()) {
        Result<places::Place> p = places::place_from_text(
            in.latitude, in.longitude, in.zone,
            in.elevation.empty() ? std::nullopt : std::optional<std::string_view>(in.elevation));
        if (!p) return Error{p.error()};
        place = std::move(*p);
    } else {
        Result<std::optional<places::ConfiguredPlace>> c = places::configured_place(environment);
        if (!c) return Error{c.error()};
        // No configured place is a success holding nothing, not an error.
        if (!*c) return std::optional<PlaceContext>{};
        place = std::move((*c)->place);
        configured_israel = (*c)->israel;
    }
    // Replaces the city's own elevation; with coordinates, place_from_text has already been given
    // it.
    if (!in.elevation.empty() && !in.city.empty()) {
        Result<double> e = places::elevation_from_text(in.elevation);
        if (!e) return Error{e.error()};
        place->elevation = *e;
    }
    Result<places::Zone> zone = places::find_zone(place->zone);
    if (!zone) return Error{zone.error()};
    CandleCustom custom;
    // Follows where the place lies, not the observance: Jerusalem with the diaspora observance
    // still gets 40.
    custom.candle_minutes = r.candle_minutes.value_or(customary_candle_minutes(*place));
    custom.havdalah_minutes = r.havdalah_minutes;
    if (r.havdalah_degrees) custom.havdalah_depression = *r.havdalah_degrees;
    custom.use_elevation = !in.elevation.empty();
    // The request's Israel flag wins over its diaspora flag, then comes the configured value, then
    // the place's location.
    const bool israel = r.israel || (!r.diaspora && configured_israel.value_or(place->in_israel));
    if (israel) custom.fast_end_minutes = ISRAEL_FAST_END_MINUTES;
    // The place is moved from here, so whatever is read from it has to be read above.
    return std::optional<PlaceContext>{
        PlaceContext{std::move(*place), std::move(*zone), custom, israel}};
}

std::vector<Clock> day_clock(const PlaceContext& pc, Day day) {
    DayTimesOptions options;
    options.use_elevation = pc.custom.use_elevation;
    const Place at = solar_place(pc.place);
    std::vector<Clock> out;
    for (const DayClockField& f : DAY_FIELDS) {
        Clock c;
        c.kind = f.kind;
        // Rounds to the nearest minute, as no candle day is passed. The day's times are computed
        // anew for each entry.
        c.at = on_local_date(
            pc, day, [&](Day d) { return day_times(at, d, options).*(f.field); }, nullptr);
        if (!c.at) c.none_because = none_words(f.kind);
        out.push_back(std::move(c));
    }
    return out;
}

Clock candle_clock(const PlaceContext& pc, Day day, const CandleDay& cd) {
    Clock c;
    c.kind = clock_kind_of(cd.kind);
    c.candles = cd.candles;
    const Place at = solar_place(pc.place);
    c.at = on_local_date(
        pc, day, [&](Day d) { return candle_time(at, d, cd, pc.custom); }, &cd);
    if (!c.at) {
        // Whether the moment is counted from sunset or from the sun's depth
        // below the horizon.
        const bool at_night =
            cd.kind == CandleKind::candles_at_night || cd.kind == CandleKind::havdalah ||
            (cd.kind == CandleKind::chanukah && cd.chanukah_time != ChanukahTime::before_sabbath);
        // Havdalah counts by depth unless the custom sets minutes after sunset; Chanukah lights at
        // nightfall do so regardless. A fast's end counts by depth unless fast_end_minutes is set,
        // as under the Israel observance, but the fast of Av ignores those minutes.
        const bool by_depth =
            (at_night && !pc.custom.havdalah_minutes) ||
            (cd.kind == CandleKind::chanukah && cd.chanukah_time == ChanukahTime::nightfall) ||
            (cd.kind == CandleKind::fast_begins && !cd.fast_of_av) ||
            (cd.kind == CandleKind::fast_ends && (cd.fast_of_av || !pc.custom.fast_end_minutes));
        c.none_because =
            by_depth ? none_words(ClockKind::nightfall) : none_words(ClockKind::sunset);
    }
    return c;
}

std::string clock_text(const Clock& clock) {
    if (!clock.at) return {};
    // Seconds are dropped, not rounded. 18:05 is minute 1085 of the day: 1085 / 60 gives 18 and
    // the remainder is 5.
    const auto minutes_of_day = floor<minutes>(clock.at->time_of_day).count();
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes_of_day / 60),
                  static_cast<int>(minutes_of_day % 60));
    return text;
}

}  // namespace orv::date
