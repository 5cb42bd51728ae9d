// The PNG encoder on printed screens: every row filter at every deflate
// level with either matcher, and zlib's memory levels at the fast levels;
// the time of one encoding and the size of the file (the counter "bytes"),
// each screen as orv-print captures it. The pixels do not depend on the
// choice; this is what the choice of print/png_writer.h's PNG_ENCODING
// rests on.
//
//     bench_png --benchmark_filter=BM_Encode --benchmark_counters_tabular=true
//
// Times on a shared machine vary widely; `bench_png --once SCREEN FILTER
// LEVEL MATCHES MEMORY` (each a number: the index of SCREENS, of PngFilter
// and of PngMatches, the level and zlib's memory level) encodes one screen
// once and prints its size, for counting the encoder's instructions under
// callgrind, which do not vary:
//
//     valgrind --tool=callgrind --toggle-collect='orv::encode_png*' bench_png --once 0 0 2 0 6
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "print/png_writer.h"
#include "print/print_options.h"
#include "print/screen_capture.h"

namespace {

// The screens: the month view in English and in Hebrew, a list of festivals
// and the statistics window (the golden test's).
const std::vector<std::vector<std::string_view>> SCREENS = {
    {"--date", "2026-12-21"},
    {"--date", "2026-12-21", "--", "-lh"},
    {"--date", "2026-12-21", "--keys", "F2"},
    {"--date", "2026-12-21", "--keys", "F5", "--", "-lh"},
};

const char* const FILTER_NAMES[] = {"none", "sub", "up", "average", "paeth", "adaptive"};

orv::ScreenImage screen_image(std::size_t which) {
    const auto args = orv::parse_print_arguments(SCREENS[which]);
    if (!args) return {};
    const auto capture =
        orv::capture_screen(*args->request.date, args->request.keys, args->request.orv_switches);
    if (!capture) return {};
    return orv::render_screen(capture->screen, capture->font);
}

void BM_Encode(benchmark::State& state) {
    const auto screen = static_cast<std::size_t>(state.range(0));
    const orv::PngEncoding encoding{
        static_cast<orv::PngFilter>(state.range(1)), static_cast<int>(state.range(2)),
        static_cast<orv::PngMatches>(state.range(3)), static_cast<int>(state.range(4))};
    const orv::ScreenImage image = screen_image(screen);
    if (image.pixels.empty()) {
        state.SkipWithError("the screen could not be captured");
        return;
    }
    std::size_t size = 0;
    for (auto _ : state) {
        const auto png = orv::encode_png(image, encoding);
        if (!png) {
            state.SkipWithError("the encoder failed");
            return;
        }
        size = png->size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["bytes"] = static_cast<double>(size);
    state.SetLabel(std::string(FILTER_NAMES[state.range(1)]) + " level " +
                   std::to_string(state.range(2)) + (state.range(3) ? " runs" : " strings") +
                   " memory " + std::to_string(state.range(4)) + " screen " +
                   std::to_string(screen));
}
BENCHMARK(BM_Encode)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int64_t>(SCREENS.size()) - 1, 1),
                   benchmark::CreateDenseRange(0, 5, 1),
                   benchmark::CreateDenseRange(0, 9, 1),
                   {0, 1},
                   {8}})
    ->Unit(benchmark::kMicrosecond);
// The memory levels, at the fast levels without filters.
BENCHMARK(BM_Encode)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int64_t>(SCREENS.size()) - 1, 1),
                   {0},
                   {1, 2, 3},
                   {0},
                   benchmark::CreateDenseRange(1, 9, 1)})
    ->Unit(benchmark::kMicrosecond);

// Drawing the cells into pixels, which comes before any encoding.
void BM_Render(benchmark::State& state) {
    const auto args = orv::parse_print_arguments(SCREENS[0]);
    const auto capture =
        orv::capture_screen(*args->request.date, args->request.keys, args->request.orv_switches);
    if (!capture) {
        state.SkipWithError("the screen could not be captured");
        return;
    }
    for (auto _ : state) {
        orv::ScreenImage image = orv::render_screen(capture->screen, capture->font);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(BM_Render)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 7 && std::strcmp(argv[1], "--once") == 0) {
        const orv::ScreenImage image = screen_image(std::strtoul(argv[2], nullptr, 10));
        const orv::PngEncoding encoding{
            static_cast<orv::PngFilter>(std::atoi(argv[3])), std::atoi(argv[4]),
            static_cast<orv::PngMatches>(std::atoi(argv[5])), std::atoi(argv[6])};
        const auto png = orv::encode_png(image, encoding);
        if (image.pixels.empty() || !png) return 1;
        std::printf("%zu\n", png->size());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
