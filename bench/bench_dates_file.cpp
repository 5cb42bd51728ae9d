// The cost of reading a dates file of 10,000 entries, a quarter each of the
// file's own civil and yearly lines and of hebcal's -Y and -I lines, with
// Hebrew text in some.
#include <benchmark/benchmark.h>

#include <string>

#include "personal/dates_file.h"

namespace {

std::string generated_file(int entries) {
    std::string text = "# generated\n";
    for (int i = 0; i < entries; ++i) {
        const std::string n = std::to_string(i);
        const std::string d = std::to_string(1 + i % 28);
        const std::string dd = (i % 28 < 9 ? "0" : "") + d;
        switch (i % 4) {
            case 0:
                text += "yahrzeit 1957-0" + std::to_string(1 + i % 9) + "-" + dd +
                        " after-sunset: אברהם בן שרה " + n + "\n";
                break;
            case 1:
                text += "event " + d + " Adar I: Purim Katan " + n + "\n";
                break;
            case 2:
                text += std::to_string(1 + i % 12) + " " + d + " 1957 Menachem " + n + "\n";
                break;
            default:
                text += "Sh'vat " + d + " Planting " + n + "\n";
                break;
        }
    }
    return text;
}

void BM_ReadDates10000(benchmark::State& state) {
    const std::string text = generated_file(10000);
    for (auto _ : state) {
        auto file = orv::personal::read_dates(text, "dates");
        if (!file || file->entries.size() != 10000) state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadDates10000)->Unit(benchmark::kMillisecond);

}  // namespace
