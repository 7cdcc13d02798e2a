// What a player feels while drawing: one frame of a drag on level 45 (the free end moves every
// frame, an edge is added every 20 frames), the engine step and the rasterising together.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/game_raster.h"
#include "bench_game.h"
#include "render/draw_list_raster.h"

namespace {

void BM_DragFrame(benchmark::State& state) {
    const engine::Vec2 screen{static_cast<float>(state.range(0)),
                              static_cast<float>(state.range(1))};
    bench::Game game(screen, "drag");
    // As the game runs it: only the changed parts drawn again, its layers within its bound.
    engine::FrameRasterizer rasterizer(app::GameRasterOptions());
    bench::DragScript drag(game, [&] { rasterizer.Rasterize(game.engine().lastFrame()); });
    for (auto _ : state) {
        game.runner().Move(drag.Next(state));
        benchmark::DoNotOptimize(rasterizer.Rasterize(game.engine().lastFrame()));
    }
    bench::Budget(state, "budget_ms", bench::DragBudgetMs(screen.x));
    bench::Budget(state, "kept_MiB", static_cast<double>(rasterizer.cache().bytes()) / (1 << 20));
}
BENCHMARK(BM_DragFrame)
    ->Args({450, 800})
    ->Args({1080, 1920})
    ->Args({1440, 2560})
    ->Unit(benchmark::kMillisecond);

// A frame with nothing kept: the first frame of a board, or the one after a resize.
void BM_FrameFromNothing(benchmark::State& state) {
    const engine::Vec2 screen{static_cast<float>(state.range(0)),
                              static_cast<float>(state.range(1))};
    bench::Game game(screen, "fresh");
    game.OpenLevel(bench::kDragLevel);
    const engine::DrawList frame = game.engine().lastFrame();
    for (auto _ : state) {
        engine::FrameRasterizer rasterizer;
        benchmark::DoNotOptimize(rasterizer.Rasterize(frame));
    }
    bench::Budget(state, "budget_ms", 16.7);  // a resize must not drop a 60 Hz frame
}
BENCHMARK(BM_FrameFromNothing)
    ->Args({450, 800})
    ->Args({1080, 1920})
    ->Args({1440, 2560})
    ->Unit(benchmark::kMillisecond);

}  // namespace
