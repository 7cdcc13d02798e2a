// The difficulty of the whole catalogue, as `levels stats` and the sheet work it out: budget
// well under a second for all 92 levels.
#include <benchmark/benchmark.h>

#include "core/basic_stuff.h"
#include "core/level_difficulty.h"

namespace {

void BM_MeasureCatalogue(benchmark::State& state) {
    const auto levels = core::CatalogueLevels();
    for (auto _ : state) {
        double total = 0;
        for (const auto& level : levels) total += core::MeasureDifficulty(level)->score;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_MeasureCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
