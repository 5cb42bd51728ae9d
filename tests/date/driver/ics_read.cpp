// An iCalendar file read by libical, for tests/date/test_ics_libical.py: a
// second reader of orv-date's output, written by others, that must accept
// every line and resolve every timed event through the file's own zone
// definition.
//
// Reads the calendar from standard input and prints one line a VEVENT, its
// values as libical reads them (escapes undone), separated by tabs:
//   UID  START  END  SUMMARY  DESCRIPTION  CATEGORIES
// START and END are D:YYYYMMDD for a date, T:SECONDS (since 1970, UTC) for a
// time on a zone's clock, and END is "-" where there is none. Each problem
// libical finds (its X-LIC-ERROR properties), a TZID without its VTIMEZONE,
// or a component other than VTIMEZONE and VEVENT is a line on standard
// error and exit status 1.
#include <libical/ical.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

namespace {

int problems = 0;

void problem(const std::string& what) {
    std::cerr << what << '\n';
    ++problems;
}

// libical's errors, anywhere in the component and those it holds.
void report_errors(icalcomponent* component) {
    for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY);
         p != nullptr; p = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY))
        problem(std::string("libical: ") + icalproperty_get_xlicerror(p));
    for (icalcomponent* c = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
         c != nullptr; c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        report_errors(c);
}

std::string moment(icalcomponent* calendar, icalproperty* property, const std::string& uid) {
    if (property == nullptr) return "-";
    const icaltimetype t = icalvalue_get_datetime(icalproperty_get_value(property));
    char text[32];
    if (t.is_date) {
        std::snprintf(text, sizeof text, "D:%04d%02d%02d", t.year, t.month, t.day);
        return text;
    }
    icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    if (tzid == nullptr) {
        problem(uid + ": a time without TZID");
        return "?";
    }
    icaltimezone* zone = icalcomponent_get_timezone(calendar, icalparameter_get_tzid(tzid));
    if (zone == nullptr) {
        problem(uid + ": no VTIMEZONE for " + icalparameter_get_tzid(tzid));
        return "?";
    }
    std::snprintf(text, sizeof text, "T:%lld",
                  static_cast<long long>(icaltime_as_timet_with_zone(t, zone)));
    return text;
}

std::string text_of(icalcomponent* event, icalproperty_kind kind) {
    icalproperty* p = icalcomponent_get_first_property(event, kind);
    if (p == nullptr) return "";
    const char* value = icalvalue_as_ical_string(icalproperty_get_value(p));
    // The value as written: undo its escapes.
    std::string out;
    for (const char* c = value; *c != '\0'; ++c) {
        if (*c == '\\' && c[1] != '\0') {
            ++c;
            out += *c == 'n' || *c == 'N' ? '\n' : *c;
        } else {
            out += *c;
        }
    }
    return out;
}

}  // namespace

int main() {
    const std::string input{std::istreambuf_iterator<char>(std::cin), {}};
    icalcomponent* calendar = icalparser_parse_string(input.c_str());
    if (calendar == nullptr || icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT) {
        std::cerr << "libical read no VCALENDAR\n";
        return 1;
    }
    report_errors(calendar);
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT);
         c != nullptr; c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(c);
        if (kind == ICAL_VTIMEZONE_COMPONENT) continue;
        if (kind != ICAL_VEVENT_COMPONENT) {
            problem(std::string("unexpected component ") + icalcomponent_kind_to_string(kind));
            continue;
        }
        const char* uid = icalcomponent_get_uid(c);
        const std::string id = uid ? uid : "(no UID)";
        if (icalcomponent_get_first_property(c, ICAL_DTSTAMP_PROPERTY) == nullptr)
            problem(id + ": no DTSTAMP");
        std::cout << id << '\t'
                  << moment(calendar, icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY),
                            id)
                  << '\t'
                  << moment(calendar, icalcomponent_get_first_property(c, ICAL_DTEND_PROPERTY), id)
                  << '\t' << text_of(c, ICAL_SUMMARY_PROPERTY) << '\t'
                  << text_of(c, ICAL_DESCRIPTION_PROPERTY) << '\t'
                  << text_of(c, ICAL_CATEGORIES_PROPERTY) << '\n';
    }
    icalcomponent_free(calendar);
    return problems == 0 ? 0 : 1;
}
