// `unbroken levels sheet`: every built-in level drawn on one picture and written as a PNG.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/levels_sheet.h"
#include "bench_game.h"
#include "core/basic_stuff.h"
#include "engine/png.h"

namespace {

// The whole command as a player runs it, file written.
void BM_LevelsSheetCommand(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "unbroken-bench-sheet.png";
    for (auto _ : state) {
        std::ostringstream out, err;
        if (app::WriteLevelsSheet(path.string(), out, err) != 0)
            state.SkipWithError(err.str().c_str());
    }
    state.counters["file_mib"] = double(std::filesystem::file_size(path)) / (1 << 20);
    bench::Budget(state, "budget_ms", 300);
}
BENCHMARK(BM_LevelsSheetCommand)->Unit(benchmark::kMillisecond);

// Its parts: drawing the sheet, and encoding it each way.
void BM_LevelsSheetDraw(benchmark::State& state) {
    const auto levels = core::CatalogueLevels();
    for (auto _ : state) benchmark::DoNotOptimize(app::RenderLevelsSheet(levels));
}
BENCHMARK(BM_LevelsSheetDraw)->Unit(benchmark::kMillisecond);

void BM_LevelsSheetEncode(benchmark::State& state) {
    const auto compression = static_cast<engine::PngCompression>(state.range(0));
    const auto sheet = app::RenderLevelsSheet(core::CatalogueLevels());
    size_t bytes = 0;
    for (auto _ : state) bytes = engine::EncodePng(sheet, compression).size();
    state.counters["file_mib"] = double(bytes) / (1 << 20);
}
BENCHMARK(BM_LevelsSheetEncode)
    ->Arg(int(engine::PngCompression::Smallest))
    ->Arg(int(engine::PngCompression::Fast))
    ->ArgName("fast")
    ->Unit(benchmark::kMillisecond);

}  // namespace
