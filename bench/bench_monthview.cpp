// Drawing one month into the emulated screen: the 42 cells with their labels,
// then the two header rows, as the command loop does after a step (target: under 20 µs).
#include <benchmark/benchmark.h>

#include "context/year_context.h"
#include "platform/headless_backend.h"
#include "shell/program.h"

namespace {

using namespace orv;

struct ShownMonth {
    HeadlessBackend backend{LocalDate{2024, 10, 3}, {}};
    Program program{backend};

    // Tishre 5785 in the Hebrew view: the month with the most labels (12).
    explicit ShownMonth(Language language) {
        program.state.language = language;
        program.state.view_mode = ViewMode::hebrew;
        program.state.today_year = 2024;
        program.state.today_month = 10;
        program.state.today_day = 3;
        program.context.hebrew_year = 5785;
        setup_from_hebrew_year(program.context, program.env());
        program.draw_shown_month();
    }
    // As the command loop draws after a step: the month's value painted, then
    // the header.
    void draw() { program.draw_shown_month(); }
};

void BM_DrawMonth(benchmark::State& state) {
    ShownMonth shown(state.range(0) == 0 ? Language::english : Language::hebrew);
    for (auto _ : state) {
        shown.draw();
        benchmark::DoNotOptimize(shown.program.platform.screen.cells.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawMonth)->Arg(0)->Arg(1)->ArgName("hebrew");

// A civil month step forward and back, each drawn: two draws and the
// context's arithmetic (no Hebrew new year is crossed).
void BM_StepCivilMonthWithRedraw(benchmark::State& state) {
    HeadlessBackend backend{LocalDate{2024, 10, 3}, {}};
    Program program{backend};
    program.state.view_mode = ViewMode::civil;
    program.context.entered_civil_year = 2024;
    setup_from_civil_year(program.context, program.env());
    for (int m = 2; m <= 5; ++m) step_civil_month_forward(program.context, program.env());
    for (auto _ : state) {
        step_civil_month_forward(program.context, program.env());
        program.draw_shown_month();
        step_civil_month_back(program.context, program.env());
        program.draw_shown_month();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StepCivilMonthWithRedraw);

}  // namespace
