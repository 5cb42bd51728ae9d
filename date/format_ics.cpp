/*
 * Turns a report into iCalendar text with libical, one all-day event for each row. The calendar
 * component is built first, the events are added to it, and the whole tree is written to a string
 * at the end. What is added to a component belongs to it from then on, so only the calendar and
 * the final text are freed here.
 */
#include <libical/ical.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "date/date_formats.h"

namespace orv::date {
namespace {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
struct TextFree {
    void operator()(char* s) const { std::free(s); }
};

icaltimetype date_value(Day day) {
    const std::chrono::year_month_day ymd{day};
    icaltimetype t = icaltime_null_date();
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // Makes it a date without a time of day, as an all-day event needs.
    t.is_date = 1;
    return t;
}

}  // namespace

std::string format_ics(const Report& report, std::chrono::sys_seconds stamp) {
    std::unique_ptr<icalcomponent, ComponentFree> calendar(
        icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Orvanel//orv-date//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    // An X- property is made from its value alone, so its name has to be set separately.
    icalproperty* name = icalproperty_new_x(report.title.c_str());
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), name);

    // The stamp is passed in and shared by the events, so the clock is not read here. The UTC zone
    // makes it an absolute time.
    const icaltimetype dtstamp = icaltime_from_timet_with_zone(
        static_cast<std::time_t>(stamp.time_since_epoch().count()), 0,
        icaltimezone_get_utc_timezone());
    for (const ReportRow& row : report.rows) {
        icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        // Calendar programs recognise an event by its UID, so row.uid must differ between the
        // rows.
        icalcomponent_add_property(event, icalproperty_new_uid((row.uid + "@orvanel").c_str()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(dtstamp));
        // With the end below, a row of 3 days from 10 May has DTSTART 10 May and DTEND 13 May.
        icalcomponent_add_property(event, icalproperty_new_dtstart(date_value(row.date)));
        // DTEND of an all-day event is the day after its last.
        icalcomponent_add_property(
            event, icalproperty_new_dtend(date_value(row.date + std::chrono::days{row.days})));
        icalcomponent_add_property(event, icalproperty_new_summary(row.summary.c_str()));
        if (!row.description.empty())
            icalcomponent_add_property(event,
                                       icalproperty_new_description(row.description.c_str()));
        if (!row.category.empty())
            icalcomponent_add_property(event, icalproperty_new_categories(row.category.c_str()));
        // Transparent events don't mark the day as busy.
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar.get(), event);
    }
    // The _r call returns memory that the caller must free, hence TextFree. A null result becomes
    // an empty string.
    const std::unique_ptr<char, TextFree> text(icalcomponent_as_ical_string_r(calendar.get()));
    return text ? std::string(text.get()) : std::string();
}

}  // namespace orv::date
