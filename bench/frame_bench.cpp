// Frame costs of the hot paths: one engine frame of a large board and rasterising it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/scene_registry.h"
#include "core/basic_stuff.h"
#include "platform/headless/draw_list_raster.h"
#include "platform/headless/headless_runner.h"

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
}
BENCHMARK(BM_RasterizeFrame)->Args({450, 800})->Args({900, 1600})->Unit(benchmark::kMillisecond);

}  // namespace
