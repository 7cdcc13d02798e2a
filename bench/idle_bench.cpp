// What a screen costs while the player only looks at it. The loop is run as the desktop runs
// it: after each frame the engine says how long nothing can change (Engine::IdleSeconds) and
// the clock moves on by that much (a display frame while something moves); a frame equal to the
// one on screen is not rasterised again. The figure that matters is core_pct: the share of one
// core that the frames take over the time they cover (the upload to the window not counted).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "app/game_raster.h"
#include "bench_game.h"
#include "board/main_script.h"
#include "engine/frame_compare.h"
#include "render/draw_list_raster.h"

namespace {

using Setup = std::function<bool(bench::Game&)>;

bool ToDashboard(bench::Game& game) {
    if (!game.RunUntilScene("Dashboard", 10)) return false;
    game.runner().Advance(2);
    return true;
}

bool ToLevelSelect(bench::Game& game) {
    if (!ToDashboard(game) || !game.TapNamed("PlayButton")) return false;
    game.runner().Advance(6);  // the grid fills and settles
    return true;
}

bool ToBoard(bench::Game& game) {
    game.OpenLevel(bench::kDragLevel);
    game.runner().Advance(2);
    return true;
}

bool ToSelectedDot(bench::Game& game) {
    game.OpenLevel(bench::kDragLevel);
    const engine::Vec2 first = game.SolutionPath().front();
    game.runner().Press(first);
    game.runner().Release(first);
    game.runner().Advance(2);  // the free end has slid back; the dot's marker pulses
    return true;
}

bool ToWinPopup(bench::Game& game) {
    game.OpenLevel(bench::kDragLevel);
    auto* board = game.runner().FindComponent<MainScript>();
    if (!board) return false;
    board->ShowWinPopup();
    game.runner().Advance(3);  // opened and settled
    return true;
}

void IdleAt(benchmark::State& state, const Setup& setup, engine::Vec2 size,
            const engine::FrameRasterizer::Options& options) {
    bench::Game game(size, "idle");
    if (!setup(game)) {
        state.SkipWithError("the screen could not be reached");
        return;
    }
    engine::FrameRasterizer rasterizer(options);
    engine::DrawList shown = game.engine().lastFrame();
    rasterizer.Rasterize(shown);
    double covered = 0, spent = 0;
    long long frames = 0, drawn = 0;
    for (auto _ : state) {
        const double wait = game.engine().IdleSeconds();
        const double step = wait > 0 ? wait : engine::HeadlessRunner::kFrame;
        const auto start = std::chrono::steady_clock::now();
        game.runner().Stall(step);
        const engine::DrawList& frame = game.engine().lastFrame();
        if (!engine::SameFrame(frame, shown)) {
            benchmark::DoNotOptimize(rasterizer.Rasterize(frame));
            shown = frame;
            ++drawn;
        }
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        covered += step;
        ++frames;
    }
    state.counters["core_pct"] = covered > 0 ? 100 * spent / covered : 0;
    bench::Budget(state, "budget_pct", 2);
    state.counters["frames_per_s"] = covered > 0 ? static_cast<double>(frames) / covered : 0;
    state.counters["drawn_per_s"] = covered > 0 ? static_cast<double>(drawn) / covered : 0;
}

void IdleScreen(benchmark::State& state, const Setup& setup) {
    IdleAt(state, setup, {450, 800}, engine::FrameRasterizer::Options{.only_changed = true});
}

// The largest window with the game's own bounds on layers and the background copy: a screen
// whose layers did not fit would make them again every frame.
void IdleScreen1440(benchmark::State& state, const Setup& setup) {
    IdleAt(state, setup, {1440, 2560}, app::GameRasterOptions());
}

BENCHMARK_CAPTURE(IdleScreen, Dashboard, Setup(ToDashboard))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IdleScreen, LevelSelect, Setup(ToLevelSelect))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IdleScreen, Board, Setup(ToBoard))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IdleScreen, SelectedDot, Setup(ToSelectedDot))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IdleScreen, WinPopup, Setup(ToWinPopup))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IdleScreen1440, SelectedDot, Setup(ToSelectedDot))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IdleScreen1440, WinPopup, Setup(ToWinPopup))->Unit(benchmark::kMicrosecond);

}  // namespace
