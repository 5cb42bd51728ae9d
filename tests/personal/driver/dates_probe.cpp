// Reads a dates file and prints what it holds, in the shape hebcal prints
// its own files' days, for tests/personal/test_hebcal_files.py:
//   dates_probe FILE                    the civil date of each yahrzeit,
//                                       birthday and anniversary, as M/D/YYYY TEXT
//   dates_probe FILE FIRST LAST         the day of each event in every Hebrew
//                                       year FIRST..LAST, as M/D/YYYY TEXT
// A file that does not read prints its error on standard error and exits 2.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "calendar/hebrew_calendar.h"
#include "personal/dates_file.h"

namespace {

void print_day(const std::chrono::year_month_day& day, const std::string& text) {
    std::cout << static_cast<unsigned>(day.month()) << "/" << static_cast<unsigned>(day.day())
              << "/" << static_cast<int>(day.year()) << " " << text << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::cerr << "usage: dates_probe FILE [FIRST LAST]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const auto file = orv::personal::read_dates(text, argv[1]);
    if (!file) {
        std::cerr << file.error() << "\n";
        return 2;
    }
    using orv::personal::DateKind;
    if (argc == 2) {
        for (const auto& e : file->entries)
            if (e.kind != DateKind::event) print_day(e.civil, e.text);
        return 0;
    }
    const int first = std::stoi(argv[2]), last = std::stoi(argv[3]);
    for (int year = first; year <= last; ++year) {
        for (const auto& e : file->entries) {
            if (e.kind != DateKind::event) continue;
            if (const auto date = orv::personal::event_date(e.month, e.day, year))
                print_day(std::chrono::year_month_day{orv::to_day(*date)}, e.text);
        }
    }
    return 0;
}
