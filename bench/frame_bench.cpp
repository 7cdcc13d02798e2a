// Frame costs of the hot paths: one engine frame of a large board and rasterising it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "app/scene_registry.h"
#include "core/basic_stuff.h"
#include "platform/headless/headless_runner.h"
#include "render/draw_list_raster.h"

namespace {

// The largest level, booted headless and opened in the play scene.
class BigBoard {
  public:
    explicit BigBoard(engine::Vec2 screen) {
        const auto folder = std::filesystem::temp_directory_path() / "unbroken-bench";
        std::filesystem::remove_all(folder);
        runner_.platform().UseDataFolder(folder.string());
        runner_.platform().SetScreenSize(screen);
        runner_.Boot([](engine::Engine& e) { app::RegisterScenes(e); });
        runner_.Frames(2);
        BasicStuff::LeveleNo = 44;
        runner_.engine().LoadScene("Play");
        runner_.Frames(3);
    }
    engine::HeadlessRunner& runner() { return runner_; }

  private:
    engine::HeadlessRunner runner_;
};

void BM_EngineFrameOnLargestBoard(benchmark::State& state) {
    BigBoard board({450, 800});
    for (auto _ : state) board.runner().Frames(1);
}
BENCHMARK(BM_EngineFrameOnLargestBoard)->Unit(benchmark::kMicrosecond);

// Budget: a desktop frame must rasterise well inside a 60 Hz frame (16 ms).
void BM_RasterizeFrame(benchmark::State& state) {
    const engine::Vec2 screen{static_cast<float>(state.range(0)),
                              static_cast<float>(state.range(1))};
    BigBoard board(screen);
    const engine::DrawList frame = board.runner().engine().lastFrame();
    engine::FrameRasterizer rasterizer;
    for (auto _ : state) benchmark::DoNotOptimize(rasterizer.Rasterize(frame));
    state.counters["kept_MB"] = static_cast<double>(rasterizer.cache().bytes()) / (1 << 20);
    state.counters["misses"] = static_cast<double>(rasterizer.cache().misses());
}
BENCHMARK(BM_RasterizeFrame)->Args({450, 800})->Args({900, 1600})->Unit(benchmark::kMillisecond);

// The same frame with only one kind of command kept, to see where the time goes.
void BM_RasterizeFrameKind(benchmark::State& state) {
    BigBoard board({900, 1600});
    engine::DrawList frame = board.runner().engine().lastFrame();
    const auto kind = static_cast<engine::DrawCommand::Kind>(state.range(0));
    std::erase_if(frame.commands, [&](const engine::DrawCommand& c) { return c.kind != kind; });
    engine::FrameRasterizer rasterizer;
    for (auto _ : state) benchmark::DoNotOptimize(rasterizer.Rasterize(frame));
}
BENCHMARK(BM_RasterizeFrameKind)
    ->Arg(static_cast<int>(engine::DrawCommand::Kind::Polyline))
    ->Arg(static_cast<int>(engine::DrawCommand::Kind::Image))
    ->Arg(static_cast<int>(engine::DrawCommand::Kind::Text))
    ->Unit(benchmark::kMillisecond);

// A frame in which every sprite breathes, so no resampled sprite can be reused: the cost of a
// frame full of animation.
void BM_RasterizeAnimatedFrame(benchmark::State& state) {
    BigBoard board({900, 1600});
    const engine::DrawList frame = board.runner().engine().lastFrame();
    engine::FrameRasterizer rasterizer;
    engine::DrawList moving = frame;
    int tick = 0;
    for (auto _ : state) {
        const float grow = 1.0f + 0.1f * static_cast<float>(tick++ % 1000) / 1000.0f;
        for (size_t i = 0; i < frame.commands.size(); ++i) {
            if (frame.commands[i].kind != engine::DrawCommand::Kind::Image) continue;
            const engine::Rect r = frame.commands[i].rect;
            moving.commands[i].rect = {r.x, r.y, r.w * grow, r.h * grow};
        }
        benchmark::DoNotOptimize(rasterizer.Rasterize(moving));
    }
}
BENCHMARK(BM_RasterizeAnimatedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
