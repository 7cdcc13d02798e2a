// The frame that receives a press on a dot: the engine step that accepts the dot and the
// rasterising of what changed, as the game runs them. It is the game's own part of press to
// changed pixels, which scripts/bench-window times in the real window against an event-driven
// SDL program (budget 1.5x of it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/game_raster.h"
#include "bench_game.h"
#include "render/draw_list_raster.h"

namespace {

constexpr int kSquareHalf = 20;  // half the side of the square the SDL window asks for first

// With `fresh`, every round through the level starts with an empty layer cache, so each press
// draws its dot, marker and edge for the first time, as in a game played once through.
// With `square_first`, the time counted ends when the square around the press is drawn and
// handed over, as the SDL window asks for it: what its probe waits for. With `step_only`, it
// ends when the engine has handed the frame over, before any of it is drawn.
void PressFrames(benchmark::State& state, bool fresh, bool square_first = false,
                 bool step_only = false) {
    const engine::Vec2 screen{static_cast<float>(state.range(0)),
                              static_cast<float>(state.range(1))};
    bench::Game game(screen, "press");
    auto rasterizer = std::make_unique<engine::FrameRasterizer>(app::GameRasterOptions());
    std::vector<engine::Vec2> path;
    size_t next = 0;
    auto settle = [&] {
        // The free end slides back and the board stands still before the next press.
        for (int i = 0; i < 20; ++i) {
            game.runner().Frames(1);
            rasterizer->Rasterize(game.engine().lastFrame());
        }
    };
    auto restart = [&] {
        game.OpenLevel(bench::kDragLevel);
        if (fresh) rasterizer = std::make_unique<engine::FrameRasterizer>(app::GameRasterOptions());
        path = game.SolutionPath();
        next = 0;
        settle();
    };
    restart();
    for (auto _ : state) {
        // The last dot would end the level: start it again before that.
        if (next + 1 >= path.size()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        auto shown = start;
        game.runner().Press(path[next]);
        const auto stepped = std::chrono::steady_clock::now();
        if (square_first) {
            const int x = static_cast<int>(path[next].x), y = static_cast<int>(path[next].y);
            rasterizer->DrawFirst(
                {x - kSquareHalf, y - kSquareHalf, x + kSquareHalf, y + kSquareHalf},
                [&](const auto&) { shown = std::chrono::steady_clock::now(); });
        }
        benchmark::DoNotOptimize(rasterizer->Rasterize(game.engine().lastFrame()));
        // Nothing handed over (the frame drawn whole): the square waited for all of it.
        if (shown == start) shown = std::chrono::steady_clock::now();
        if (square_first)
            state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        if (step_only)
            state.SetIterationTime(std::chrono::duration<double>(stepped - start).count());
        state.PauseTiming();
        game.runner().Release(path[next]);
        settle();
        ++next;
        state.ResumeTiming();
    }
}

void BM_PressFrame(benchmark::State& state) {
    PressFrames(state, false);
}

void BM_PressFrameFirstVisit(benchmark::State& state) {
    PressFrames(state, true);
}

void BM_PressSquare(benchmark::State& state) {
    PressFrames(state, false, true);
}

void BM_PressStep(benchmark::State& state) {
    PressFrames(state, false, false, true);
}

BENCHMARK(BM_PressFrame)->Args({450, 800})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressFrameFirstVisit)->Args({450, 800})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressSquare)->Args({450, 800})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressStep)->Args({450, 800})->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
