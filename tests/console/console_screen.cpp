// Runs the program headless on a given day with the given switches and
// writes the screen of its first key wait to standard output as the Linux
// console's screen memory holds it: 25 x 80 pairs of character and attribute
// bytes, row by row. The console tier (test_linux_console.py) compares it
// with what the console shows.
//
//   orv_console_screen YYYY-MM-DD [switch ...]
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/headless_backend.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    using namespace orv;
    int year = 0;
    int month = 0;
    int day = 0;
    if (argc < 2 || std::sscanf(argv[1], "%d-%d-%d", &year, &month, &day) != 3) {
        std::fprintf(stderr, "usage: orv_console_screen YYYY-MM-DD [switch ...]\n");
        return 2;
    }
    HeadlessBackend backend(LocalDate{static_cast<int16_t>(year), static_cast<int16_t>(month),
                                      static_cast<int16_t>(day)},
                            {});
    Program program(backend);
    std::vector<std::string_view> args;
    for (int i = 2; i < argc; ++i) args.emplace_back(argv[i]);
    run_program(program, args);
    for (const Cell& c : backend.final_screen().cells) {
        std::putchar(c.ch);
        std::putchar(c.attr);
    }
    return 0;
}
