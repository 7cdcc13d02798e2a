// The steps between launching the game and its first frame that are ours to make short: the
// share icon at every start, and the game booted to its first rasterised splash frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "art/assets.h"
#include "art/sprites.h"
#include "bench_game.h"
#include "engine/png.h"
#include "render/draw_list_raster.h"

namespace {

// The icon is the same at every start: the check that leaves it alone is all a start pays.
void BM_ShareIconAlreadyWritten(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "unbroken-bench-icon";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "Icon.png").string();
    const engine::ImagePtr icon = art::BuildAssets()->icon;
    engine::WritePngIfChanged(path, *icon);
    bool written = false;
    for (auto _ : state) benchmark::DoNotOptimize(engine::WritePngIfChanged(path, *icon, &written));
    state.counters["rewritten"] = written ? 1 : 0;
    bench::Budget(state, "budget_ms", 2);
}
BENCHMARK(BM_ShareIconAlreadyWritten)->Unit(benchmark::kMillisecond);

// What the check saves: encoding the icon, as every start did before.
void BM_ShareIconEncode(benchmark::State& state) {
    const engine::ImagePtr icon = art::BuildAssets()->icon;
    for (auto _ : state) benchmark::DoNotOptimize(engine::EncodePng(*icon));
}
BENCHMARK(BM_ShareIconEncode)->Unit(benchmark::kMillisecond);

// The splash's own pictures, which the first frame waits for (each made on a thread of its own
// while the window opens, so the slowest of them is what counts).
void BM_SplashPicture(benchmark::State& state) {
    using Make = engine::ImagePtr (*)();
    static constexpr Make kMakers[] = {[] { return art::MakeBackground(); },
                                       [] { return art::MakeGameIcon(); },
                                       [] { return art::MakeSpinner(); }};
    for (auto _ : state) benchmark::DoNotOptimize(kMakers[state.range(0)]());
}
BENCHMARK(BM_SplashPicture)
    ->ArgName("background_icon_spinner")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond);

// The engine booted headless to its first splash frame, rasterised: everything of a start but
// the window and the assets made once per process.
void BM_BootToFirstFrame(benchmark::State& state) {
    const engine::Vec2 screen{static_cast<float>(state.range(0)),
                              static_cast<float>(state.range(1))};
    art::BuildAssets();
    { bench::Game first(screen, "boot"); }  // later starts find the folder as players do
    for (auto _ : state) {
        bench::Game game(screen, "boot", false, 1);
        engine::FrameRasterizer rasterizer;
        benchmark::DoNotOptimize(rasterizer.Rasterize(game.engine().lastFrame()));
    }
    // Half of the 1.5x of a minimal SDL window (34-59 ms here) that the whole start may take.
    bench::Budget(state, "budget_ms", 25);
}
BENCHMARK(BM_BootToFirstFrame)->Args({450, 800})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
