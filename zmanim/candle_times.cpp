/*
 * Turns a candle day into a moment by picking, from its kind, a crossing of the sun and an offset
 * to apply to it. candle_time passes the request to moment, which hands it to the sunset, havdalah
 * or candle helper or asks for a dawn or nightfall crossing itself, and then cuts the result to
 * whole seconds. A crossing that does not occur travels up as an empty value, so no offset is ever
 * added to it. announced_minute is a separate last step, and needs the same candle day to choose
 * its rounding.
 */
#include "zmanim/candle_times.h"

namespace orv {
namespace {

using std::chrono::minutes;

std::optional<SolarTime> sunset_of(const Place& place, std::chrono::sys_days day,
                                   const CandleCustom& custom) {
    // Elevation moves only the times reckoned from sunset; those reckoned from a depression ignore
    // it.
    const double zenith = sunrise_zenith(custom.use_elevation ? place.elevation : 0.0);
    return sun_crossings(place, day, zenith).evening;
}

// Nightfall by the community's havdalah: minutes after sunset or the sun's
// depression.
std::optional<SolarTime> havdalah_of(const Place& place, std::chrono::sys_days day,
                                     const CandleCustom& custom) {
    // Minutes, when set, win over the depression; a set 0 still counts and gives sunset itself.
    if (custom.havdalah_minutes) {
        const std::optional<SolarTime> sunset = sunset_of(place, day, custom);
        if (!sunset) return std::nullopt;
        return *sunset + minutes{*custom.havdalah_minutes};
    }
    return sun_crossings(place, day, depression_zenith(custom.havdalah_depression)).evening;
}

std::optional<SolarTime> candles_of(const Place& place, std::chrono::sys_days day,
                                    const CandleCustom& custom) {
    const std::optional<SolarTime> sunset = sunset_of(place, day, custom);
    if (!sunset) return std::nullopt;
    return *sunset - minutes{custom.candle_minutes};
}

std::optional<SolarTime> moment(const Place& place, std::chrono::sys_days day, const CandleDay& c,
                                const CandleCustom& custom) {
    switch (c.kind) {
        case CandleKind::candles:
            return candles_of(place, day, custom);
        case CandleKind::candles_at_night:
        case CandleKind::havdalah:
            return havdalah_of(place, day, custom);
        case CandleKind::fast_begins:
            // The evening of `day` is used here, so `day` must be the date on which the fast comes
            // in.
            if (c.fast_of_av) return sunset_of(place, day, custom);
            return sun_crossings(place, day, depression_zenith(ALOT_DEPRESSION)).morning;
        case CandleKind::fast_ends:
            // The fast of Av keeps its own depression even where minor fasts end by minutes.
            if (custom.fast_end_minutes && !c.fast_of_av) {
                const std::optional<SolarTime> sunset = sunset_of(place, day, custom);
                if (!sunset) return std::nullopt;
                return *sunset + minutes{*custom.fast_end_minutes};
            }
            return sun_crossings(place, day,
                                 depression_zenith(c.fast_of_av ? FAST_OF_AV_ENDS_DEPRESSION
                                                                : FAST_ENDS_DEPRESSION))
                .evening;
        case CandleKind::chanukah:
            switch (c.chanukah_time) {
                case ChanukahTime::before_sabbath:
                    return candles_of(place, day, custom);
                case ChanukahTime::after_sabbath:
                    return havdalah_of(place, day, custom);
                case ChanukahTime::nightfall: {
                    const std::optional<SolarTime> dark =
                        sun_crossings(place, day, depression_zenith(FAST_ENDS_DEPRESSION)).evening;
                    if (!dark) return std::nullopt;
                    // Nightfall at 17:40:00 gives 17:26:30.
                    return *dark - CHANUKAH_BEFORE_NIGHTFALL;
                }
            }
    }
    return std::nullopt;
}

}  // namespace

std::optional<SolarTime> candle_time(const Place& place, std::chrono::sys_days day,
                                     const CandleDay& c, const CandleCustom& custom) {
    const std::optional<SolarTime> t = moment(place, day, c, custom);
    if (!t) return std::nullopt;
    // floor also goes to the earlier second for dates before 1970, where a plain cast would go
    // later.
    return SolarTime{std::chrono::floor<std::chrono::seconds>(*t)};
}

SolarTime announced_minute(SolarTime moment, const CandleDay& c) {
    using std::chrono::minutes;
    const bool before_sunset =
        c.kind == CandleKind::candles ||
        (c.kind == CandleKind::chanukah && c.chanukah_time == ChanukahTime::before_sabbath);
    if (before_sunset) return SolarTime{std::chrono::floor<minutes>(moment)};
    // Half a minute goes up: 18:41:29 gives 18:41 and 18:41:30 gives 18:42, while candles before
    // sunset stay at 18:41 for both.
    return SolarTime{std::chrono::floor<minutes>(moment + std::chrono::seconds{30})};
}

}  // namespace orv
