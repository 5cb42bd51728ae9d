// The yahrzeits and birthdays of many events at once, for the peer checks
// in Python (tests/personal/test_anniversary_peers.py). Reads lines
// "YYYY-MM-DD E" (E: 1 when the event was after sunset, else 0) and writes,
// for each, two lines "YYYY-MM-DD E KIND HEBREW_YEAR DATE,RULE ..." (KIND y
// for the yahrzeit, b for the birthday): the anniversaries in the Hebrew
// years after the event's, as many as the one argument says (30 unless
// given), each its civil date and its rule's key.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>

#include "personal/anniversary.h"

namespace {

using namespace orv;

void append_day(std::string& out, std::chrono::sys_days day) {
    const std::chrono::year_month_day ymd{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    out += text;
}

}  // namespace

int main(int argc, char** argv) {
    int years = 30;
    if (argc > 1) years = std::stoi(argv[1]);
    std::ios::sync_with_stdio(false);
    std::string line, out;
    while (std::getline(std::cin, line)) {
        int y = 0;
        unsigned m = 0, d = 0, evening = 0;
        if (std::sscanf(line.c_str(), "%d-%u-%u %u", &y, &m, &d, &evening) != 4) {
            std::cerr << "not a query: " << line << "\n";
            return 2;
        }
        const std::chrono::sys_days day{std::chrono::year{y} / std::chrono::month{m} /
                                        std::chrono::day{d}};
        const HebrewDate event = personal::event_date(day, evening != 0);
        for (const auto kind :
             {personal::AnniversaryKind::yahrzeit, personal::AnniversaryKind::birthday}) {
            out.clear();
            out += line.substr(0, line.find_last_not_of(" \r") + 1);
            out += kind == personal::AnniversaryKind::yahrzeit ? " y " : " b ";
            out += std::to_string(event.year);
            for (int n = 1; n <= years; ++n) {
                const personal::Anniversary a =
                    personal::anniversary_in(kind, event, static_cast<int16_t>(event.year + n));
                out += ' ';
                append_day(out, a.day);
                out += ',';
                out += personal::anniversary_rule_key(a.rule);
            }
            out += '\n';
            std::cout << out;
        }
    }
    return 0;
}
