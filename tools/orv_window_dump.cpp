// Runs the readings and statistics windows headless over the whole range and
// prints what they show, read back off the screen, for comparison with an
// independent calendar.
//
//   orv_window_dump readings civil    every civil month, December 1826 ..
//                                     January 2206: the six readings shown
//   orv_window_dump readings hebrew   every Hebrew month, Elul 5586 ..
//                                     Tishre 5966
//   orv_window_dump statistics        every Hebrew year 5585..5968: year,
//                                     type, days and the molad lines
//
// Lines are tab-separated. A reading split over two lines is printed as
// "first/second" (trailing blanks dropped, leading ones kept).
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/hebrew_year.h"
#include "context/year_context.h"
#include "platform/headless_backend.h"
#include "platform/keys.h"
#include "readings/window/readings_window.h"
#include "shell/program.h"
#include "stats/statistics_window.h"

namespace {

using namespace orv;

// Enough Esc keys for every window of one run; each window takes one.
constexpr std::size_t KEY_SUPPLY = 10000;

std::string screen_piece(const Screen& s, int row, int col, int count) {
    std::string out;
    for (int c = col; c < col + count; ++c)
        out.push_back(
            static_cast<char>(s.at(static_cast<int16_t>(row), static_cast<int16_t>(c)).ch));
    return out;
}

std::string without_trailing_blanks(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string trimmed(std::string s) {
    s = without_trailing_blanks(std::move(s));
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

struct Bench {
    Bench()
        : backend(LocalDate{2024, 10, 3}, std::vector<uint16_t>(KEY_SUPPLY, KeyWord::ESC)),
          program(backend) {
        backend.on_key_wait = [this](const Screen& s) { at_key_wait = s; };
    }
    HeadlessBackend backend;
    Program program;
    Screen at_key_wait{};
};

// The six readings of the English window (box corner at row 3, column 56).
std::string shown_readings(const Screen& s) {
    std::string out;
    for (int i = 0; i < 6; ++i) {
        const int row = 4 + 3 + 3 * i;  // interior row 3 + 3i
        const std::string first = without_trailing_blanks(screen_piece(s, row, 57, 10));
        const std::string second = without_trailing_blanks(screen_piece(s, row + 1, 57, 10));
        out += '\t';
        out += second.empty() ? first : first + "/" + second;
    }
    return out;
}

int dump_readings(bool civil) {
    Bench b;
    Program& p = b.program;
    YearContext& ctx = p.context;
    p.state.view_mode = civil ? ViewMode::civil : ViewMode::hebrew;
    const StepEnv env = p.env();
    // One month before the first year that can be entered, as the Left
    // arrow reaches it.
    if (civil) {
        ctx.entered_civil_year = 1827;
        prepare_year_schedules(ctx, env);
        step_civil_month_back(ctx, env);
    } else {
        ctx.hebrew_year = 5587;
        prepare_year_schedules(ctx, env);
        step_hebrew_month_back(ctx, env);
    }
    p.draw_shown_month();
    for (;;) {
        show_parshiot_window(p.platform.windows, p.platform.bios, p.state.language,
                             static_cast<uint8_t>(p.attrs.dialog_text),
                             static_cast<uint8_t>(p.attrs.dialog_border),
                             p.shown_month().first_sabbath, ctx.hebrew_year, ctx.schedule_current,
                             ctx.schedule_previous);
        if (civil) {
            std::printf("civil %d %d", ctx.civil_year, ctx.civil_month);
        } else {
            std::printf("hebrew %d %d", ctx.hebrew_year, ctx.hebrew_month);
        }
        std::printf("%s\n", shown_readings(b.at_key_wait).c_str());
        const bool last = civil ? (ctx.civil_year == 2206 && ctx.civil_month == 1)
                                : (ctx.hebrew_year == 5966 && ctx.hebrew_month == 0);
        if (last) break;
        if (civil) {
            step_civil_month_forward(ctx, env);
            p.draw_shown_month();
        } else {
            step_hebrew_month_forward(ctx, env);
            p.draw_shown_month();
        }
    }
    return 0;
}

// The statistics window of every year whose data the context can hold. The
// four slots are filled straight from the year arithmetic, as a set-up or a
// step leaves them.
int dump_statistics() {
    Bench b;
    Program& p = b.program;
    for (int16_t year = 5585; year <= 5968; ++year) {
        YearContext& ctx = p.context;
        ctx.hebrew_year = year;
        for (int16_t k = 0; k < 4; ++k)
            ctx.slot[static_cast<std::size_t>(k)] =
                compute_year_facts(static_cast<int16_t>(year - 1 + k)).data;
        show_statistics_window(p.platform.windows, p.platform.bios, p.state.language,
                               static_cast<uint8_t>(p.attrs.dialog_text),
                               static_cast<uint8_t>(p.attrs.dialog_border), ctx);
        const Screen& s = b.at_key_wait;
        // Interior row r is screen row 6 + r, interior column c screen column 16 + c.
        std::printf("statistics %s\t%s\t%s", trimmed(screen_piece(s, 7, 47, 13)).c_str(),
                    trimmed(screen_piece(s, 9, 47, 13)).c_str(),
                    trimmed(screen_piece(s, 11, 47, 13)).c_str());
        for (int r = 3; r < 16; ++r) {
            const std::string line = without_trailing_blanks(screen_piece(s, 6 + r, 16, 30));
            if (!line.empty()) std::printf("\t%s", line.c_str());
        }
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "readings" &&
            (args[1] == "civil" || args[1] == "hebrew"))
            return dump_readings(args[1] == "civil");
        if (args.size() == 1 && args[0] == "statistics") return dump_statistics();
    } catch (const EndOfRun&) {
        std::fprintf(stderr, "orv_window_dump: ran out of keys\n");
        return 1;
    }
    std::fprintf(stderr, "usage: orv_window_dump readings civil|hebrew | statistics\n");
    return 2;
}
