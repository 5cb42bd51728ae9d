// The iCalendar output is written by libical. The library (with the ICU it
// links) is loaded only when this format is asked for: linked into the
// program it would be loaded on every run, and a date line would start three
// times slower than it does without it.
//
// The all-day dates are handed to libical as property text: its date values
// are valid only up to the year 3000 (later ones are written as
// 00000000T000000) and 0001-01-01 counts as the null date, whose VALUE=DATE it
// drops; the text of a parsed property is written back as it was given.
#include <dlfcn.h>
#include <libical/ical.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "date/cli/date_formats.h"

namespace orv::date {
namespace {

struct LibraryClose {
    void operator()(void* handle) const { ::dlclose(handle); }
};

}  // namespace

// The libical functions this writer calls, typed by the library's own header.
struct IcsLibrary {
    std::unique_ptr<void, LibraryClose> library;
    decltype(&icalcomponent_new) component_new = nullptr;
    decltype(&icalcomponent_free) component_free = nullptr;
    decltype(&icalcomponent_add_property) add_property = nullptr;
    decltype(&icalcomponent_add_component) add_component = nullptr;
    decltype(&icalcomponent_as_ical_string_r) as_ical_string = nullptr;
    decltype(&icalproperty_new_version) new_version = nullptr;
    decltype(&icalproperty_new_prodid) new_prodid = nullptr;
    decltype(&icalproperty_new_calscale) new_calscale = nullptr;
    decltype(&icalproperty_new_x) new_x = nullptr;
    decltype(&icalproperty_set_x_name) set_x_name = nullptr;
    decltype(&icalproperty_new_uid) new_uid = nullptr;
    decltype(&icalproperty_new_dtstamp) new_dtstamp = nullptr;
    decltype(&icalproperty_new_from_string) new_from_string = nullptr;
    decltype(&icaltimezone_get_builtin_timezone) builtin_timezone = nullptr;
    decltype(&icaltimezone_get_component) timezone_component = nullptr;
    decltype(&icalcomponent_new_clone) component_clone = nullptr;
    decltype(&icalcomponent_get_first_property) first_property = nullptr;
    decltype(&icalproperty_set_tzid) set_tzid = nullptr;
    decltype(&icalproperty_new_summary) new_summary = nullptr;
    decltype(&icalproperty_new_description) new_description = nullptr;
    decltype(&icalproperty_new_categories) new_categories = nullptr;
    decltype(&icalproperty_new_transp) new_transp = nullptr;
    decltype(&icaltime_from_timet_with_zone) from_timet = nullptr;
    decltype(&icaltimezone_get_utc_timezone) utc = nullptr;
    decltype(&icaltimezone_free_builtin_timezones) free_timezones = nullptr;
    decltype(&icalmemory_free_ring) free_ring = nullptr;

    IcsLibrary() = default;
    IcsLibrary(const IcsLibrary&) = delete;
    IcsLibrary& operator=(const IcsLibrary&) = delete;
    // The library keeps the UTC zone and a ring of string buffers for the
    // life of the process; they are given back before it is unloaded.
    ~IcsLibrary() {
        if (free_timezones) free_timezones();
        if (free_ring) free_ring();
    }
};

void IcsLibraryClose::operator()(IcsLibrary* library) const {
    delete library;
}

namespace {

template <typename F>
bool resolve(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(::dlsym(library, name));
    return out != nullptr;
}

// The DTSTART of a timed event on the clock of `zone`:
// DTSTART;TZID=ZONE:YYYYMMDDTHHMMSS.
icalproperty* moment_property(const IcsLibrary& ical, const std::string& zone, Day day,
                              std::chrono::seconds time_of_day) {
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss<std::chrono::seconds> hms{time_of_day};
    char when[32];
    std::snprintf(when, sizeof when, "%04d%02u%02uT%02d%02d%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    const std::string text = "DTSTART;TZID=" + zone + ":" + when;
    return ical.new_from_string(text.c_str());
}

// A date property (DTSTART, DTEND) of an all-day event: NAME;VALUE=DATE:YYYYMMDD.
icalproperty* date_property(const IcsLibrary& ical, const char* name, Day day) {
    const std::chrono::year_month_day ymd{day};
    char text[48];
    std::snprintf(text, sizeof text, "%s;VALUE=DATE:%04d%02u%02u", name,
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return ical.new_from_string(text);
}

// The text libical writes for `component`, freed with it; none when it
// cannot write it.
std::optional<std::string> component_text(const IcsLibrary& ical, icalcomponent* component) {
    char* text = ical.as_ical_string(component);
    ical.component_free(component);
    if (text == nullptr) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

constexpr std::string_view CALENDAR_END = "END:VCALENDAR\r\n";

// The calendar's head (its BEGIN line and properties) as libical writes the
// calendar without events, then each event as libical writes it alone, then
// the calendar's END line: the text of the whole calendar, an event at a
// time.
class IcsWriter final : public ReportSink {
public:
    IcsWriter(ByteSink& out, IcsLibraryPtr ical, std::chrono::sys_seconds stamp)
        : out_(out), ical_(std::move(ical)) {
        dtstamp_ = ical_->from_timet(static_cast<std::time_t>(stamp.time_since_epoch().count()), 0,
                                     ical_->utc());
    }

    Status begin(const ReportHead& head) override {
        const IcsLibrary& ical = *ical_;
        icalcomponent* cal = ical.component_new(ICAL_VCALENDAR_COMPONENT);
        ical.add_property(cal, ical.new_version("2.0"));
        ical.add_property(cal, ical.new_prodid("-//Orvanel//orv-date//EN"));
        ical.add_property(cal, ical.new_calscale("GREGORIAN"));
        icalproperty* name = ical.new_x(head.title.c_str());
        ical.set_x_name(name, "X-WR-CALNAME");
        ical.add_property(cal, name);
        // The zone of the timed events, as the system's zone database gives
        // it, so that a calendar program shows them at the place's time.
        zone_ = head.zone;
        if (!zone_.empty()) {
            icaltimezone* tz = ical.builtin_timezone(zone_.c_str());
            icalcomponent* definition = tz ? ical.timezone_component(tz) : nullptr;
            if (definition == nullptr) return Error{"libical knows no time zone " + zone_};
            // libical names its zones with a prefix of its own; the events
            // and the definition name the zone as the zone database does.
            icalcomponent* zone = ical.component_clone(definition);
            if (icalproperty* tzid = ical.first_property(zone, ICAL_TZID_PROPERTY))
                ical.set_tzid(tzid, zone_.c_str());
            ical.add_component(cal, zone);
        }
        const std::optional<std::string> text = component_text(ical, cal);
        if (!text || !text->ends_with(CALENDAR_END))
            return Error{"libical could not write the calendar"};
        return out_.write(std::string_view(*text).substr(0, text->size() - CALENDAR_END.size()));
    }

    Status row(const ReportRow& row) override {
        const IcsLibrary& ical = *ical_;
        icalcomponent* event = ical.component_new(ICAL_VEVENT_COMPONENT);
        uid_ = row.uid;
        uid_ += "@orvanel";
        ical.add_property(event, ical.new_uid(uid_.c_str()));
        ical.add_property(event, ical.new_dtstamp(dtstamp_));
        if (row.time_of_day && !zone_.empty()) {
            // A moment on the place's clock: its DTSTART alone, in its zone.
            ical.add_property(event, moment_property(ical, zone_, row.date, *row.time_of_day));
        } else {
            ical.add_property(event, date_property(ical, "DTSTART", row.date));
            // DTEND of an all-day event is the day after its last. An event
            // that would end after 9999-12-31 can have no end written,
            // neither as a date nor as a DURATION (calendar programs cannot
            // hold the day after it): it is written as one day, which a
            // DTSTART alone means.
            const Day end = row.date + std::chrono::days{row.days};
            if (end <= LAST_DAY) ical.add_property(event, date_property(ical, "DTEND", end));
        }
        ical.add_property(event, ical.new_summary(row.summary.c_str()));
        if (!row.description.empty())
            ical.add_property(event, ical.new_description(row.description.c_str()));
        if (!row.category.empty())
            ical.add_property(event, ical.new_categories(row.category.c_str()));
        ical.add_property(event, ical.new_transp(ICAL_TRANSP_TRANSPARENT));
        const std::optional<std::string> text = component_text(ical, event);
        if (!text) return Error{"libical could not write the calendar"};
        return out_.write(*text);
    }

    Status end() override { return out_.write(CALENDAR_END); }

private:
    ByteSink& out_;
    IcsLibraryPtr ical_;
    icaltimetype dtstamp_{};
    std::string uid_;
    std::string zone_;
};

}  // namespace

// Loads libical and resolves every function; an error when the library or
// one of its functions is missing.
Result<IcsLibraryPtr> load_ics_library() {
    IcsLibraryPtr api(new IcsLibrary);
    api->library.reset(::dlopen(ORV_LIBICAL_SONAME, RTLD_NOW | RTLD_LOCAL));
    if (!api->library) {
        // The library is a recommended package, not a dependency: name the
        // package to install, and the loader's reason when it is not simply
        // that the library is absent.
        const char* why = ::dlerror();
        const std::string reason = why ? why : "";
        return Error{"--format ics needs " ORV_LIBICAL_PACKAGE
                     ": apt install " ORV_LIBICAL_PACKAGE +
                     (reason.empty() || reason.find("No such file") != std::string::npos
                          ? std::string()
                          : " (" + reason + ")")};
    }
    void* l = api->library.get();
    const bool ok = resolve(l, "icalcomponent_new", api->component_new) &&
                    resolve(l, "icalcomponent_free", api->component_free) &&
                    resolve(l, "icalcomponent_add_property", api->add_property) &&
                    resolve(l, "icalcomponent_as_ical_string_r", api->as_ical_string) &&
                    resolve(l, "icalproperty_new_version", api->new_version) &&
                    resolve(l, "icalproperty_new_prodid", api->new_prodid) &&
                    resolve(l, "icalproperty_new_calscale", api->new_calscale) &&
                    resolve(l, "icalproperty_new_x", api->new_x) &&
                    resolve(l, "icalproperty_set_x_name", api->set_x_name) &&
                    resolve(l, "icalproperty_new_uid", api->new_uid) &&
                    resolve(l, "icalproperty_new_dtstamp", api->new_dtstamp) &&
                    resolve(l, "icalproperty_new_from_string", api->new_from_string) &&
                    resolve(l, "icalcomponent_add_component", api->add_component) &&
                    resolve(l, "icaltimezone_get_builtin_timezone", api->builtin_timezone) &&
                    resolve(l, "icaltimezone_get_component", api->timezone_component) &&
                    resolve(l, "icalcomponent_new_clone", api->component_clone) &&
                    resolve(l, "icalcomponent_get_first_property", api->first_property) &&
                    resolve(l, "icalproperty_set_tzid", api->set_tzid) &&
                    resolve(l, "icalproperty_new_summary", api->new_summary) &&
                    resolve(l, "icalproperty_new_description", api->new_description) &&
                    resolve(l, "icalproperty_new_categories", api->new_categories) &&
                    resolve(l, "icalproperty_new_transp", api->new_transp) &&
                    resolve(l, "icaltime_from_timet_with_zone", api->from_timet) &&
                    resolve(l, "icaltimezone_get_utc_timezone", api->utc) &&
                    resolve(l, "icaltimezone_free_builtin_timezones", api->free_timezones) &&
                    resolve(l, "icalmemory_free_ring", api->free_ring);
    if (!ok) return Error{"the libical found lacks a function that --format ics needs"};
    return api;
}

std::unique_ptr<ReportSink> ics_writer(ByteSink& out, IcsLibraryPtr library,
                                       std::chrono::sys_seconds stamp) {
    return std::make_unique<IcsWriter>(out, std::move(library), stamp);
}

}  // namespace orv::date
