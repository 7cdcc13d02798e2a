// What a player feels while drawing: one frame of a drag on level 45 (the free end moves every
// frame, an edge is added every 20 frames), the engine step and the rasterising together.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/game_raster.h"
#include "bench_game.h"
#include "render/draw_list_raster.h"

namespace {

constexpr int kFramesPerEdge = 20;
constexpr size_t kMostEdges = 16;

double DragBudgetMs(int width) {
    if (width >= 1440) return 8;
    if (width >= 1080) return 4;
    return 16.7;  // no stated budget at this size: one 60 Hz frame
}

void BM_DragFrame(benchmark::State& state) {
    const engine::Vec2 screen{static_cast<float>(state.range(0)),
                              static_cast<float>(state.range(1))};
    bench::Game game(screen, "drag");
    // As the game runs it: only the changed parts drawn again, its layers within its bound.
    engine::FrameRasterizer rasterizer(app::GameRasterOptions());
    std::vector<engine::Vec2> path;
    auto restart = [&] {
        game.OpenLevel(bench::kDragLevel);
        path = game.SolutionPath();
        game.runner().Press(path.front());
        rasterizer.Rasterize(game.engine().lastFrame());
    };
    restart();
    const size_t edges = std::min(path.size() - 1, kMostEdges);
    int frame = 0;
    for (auto _ : state) {
        if (static_cast<size_t>(frame / kFramesPerEdge) >= edges) {
            state.PauseTiming();
            game.runner().Release(path[edges]);
            restart();
            frame = 0;
            state.ResumeTiming();
        }
        const size_t edge = static_cast<size_t>(frame / kFramesPerEdge);
        const float t = static_cast<float>(frame % kFramesPerEdge + 1) / kFramesPerEdge;
        game.runner().Move(path[edge] + (path[edge + 1] - path[edge]) * t);
        benchmark::DoNotOptimize(rasterizer.Rasterize(game.engine().lastFrame()));
        ++frame;
    }
    bench::Budget(state, "budget_ms", DragBudgetMs(static_cast<int>(screen.x)));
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
