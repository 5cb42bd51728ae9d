#include <nlohmann/json.hpp>

#include "date/cli/date_formats.h"

namespace orv::date {

std::string format_json(const Report& report) {
    nlohmann::ordered_json doc;
    doc["program"] = "orv-date";
    for (const Field& f : report.header) {
        if (const auto* s = std::get_if<std::string>(&f.value))
            doc[f.key] = *s;
        else
            doc[f.key] = std::get<int64_t>(f.value);
    }
    doc["title"] = report.title;
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const ReportRow& row : report.rows) {
        nlohmann::ordered_json e;
        for (const Field& f : row.fields) {
            if (const auto* s = std::get_if<std::string>(&f.value))
                e[f.key] = *s;
            else
                e[f.key] = std::get<int64_t>(f.value);
        }
        entries.push_back(std::move(e));
    }
    doc["entries"] = std::move(entries);
    return doc.dump(2) + "\n";
}

}  // namespace orv::date
