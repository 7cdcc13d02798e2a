// The desktop backend's cost per frame: rasterise, upload to the streaming texture, copy to the
// target. Drawn offscreen through SDL's software renderer, the slowest path a desktop can take.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <variant>

#include "app/scene_registry.h"
#include "core/basic_stuff.h"
#include "platform/headless/headless_runner.h"
#include "platform/sdl/sdl_platform.h"
#include "render/draw_list_raster.h"

namespace {

// The largest level's frame at the given size, from the headless game.
engine::DrawList BoardFrame(engine::Vec2 screen) {
    engine::HeadlessRunner runner;
    const auto folder = std::filesystem::temp_directory_path() / "unbroken-sdl-bench";
    std::filesystem::remove_all(folder);
    runner.platform().UseDataFolder(folder.string());
    runner.platform().SetScreenSize(screen);
    runner.Boot([](engine::Engine& e) { app::RegisterScenes(e); });
    runner.Frames(2);
    BasicStuff::LeveleNo = 44;
    runner.engine().LoadScene("Play");
    runner.Frames(3);
    return runner.engine().lastFrame();
}

// Budget: well inside a 60 Hz frame (16 ms) at 450x800; the high-DPI size shows the headroom.
void BM_SdlPresentChangingFrame(benchmark::State& state) {
    const engine::Vec2 screen{static_cast<float>(state.range(0)),
                              static_cast<float>(state.range(1))};
    engine::DrawList frame = BoardFrame(screen);
    engine::FrameRasterizer rasterizer;
    engine::SdlOptions options;
    options.offscreen = true;
    options.width = static_cast<int>(screen.x);
    options.height = static_cast<int>(screen.y);
    options.rasterize = [&](const engine::DrawList& l) -> const engine::Image& {
        return rasterizer.Rasterize(l);
    };
    auto made = engine::SdlPlatform::Create(options);
    if (auto* err = std::get_if<std::string>(&made)) {
        state.SkipWithError(err->c_str());
        return;
    }
    auto& platform = *std::get<std::unique_ptr<engine::SdlPlatform>>(made);
    float shift = 0;
    for (auto _ : state) {
        // One command changing keeps every frame different, as while the player draws.
        shift = shift > 4 ? 0 : shift + 0.25f;
        if (!frame.commands.empty()) frame.commands.back().rotation = shift;
        platform.Present(frame);
    }
}
BENCHMARK(BM_SdlPresentChangingFrame)
    ->Args({450, 800})
    ->Args({900, 1600})
    ->Unit(benchmark::kMillisecond);

// A screen that stands still costs only the comparison with the frame on screen.
void BM_SdlPresentStillFrame(benchmark::State& state) {
    const engine::DrawList frame = BoardFrame({450, 800});
    engine::FrameRasterizer rasterizer;
    engine::SdlOptions options;
    options.offscreen = true;
    options.rasterize = [&](const engine::DrawList& l) -> const engine::Image& {
        return rasterizer.Rasterize(l);
    };
    auto made = engine::SdlPlatform::Create(options);
    if (auto* err = std::get_if<std::string>(&made)) {
        state.SkipWithError(err->c_str());
        return;
    }
    auto& platform = *std::get<std::unique_ptr<engine::SdlPlatform>>(made);
    for (auto _ : state) platform.Present(frame);
}
BENCHMARK(BM_SdlPresentStillFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
