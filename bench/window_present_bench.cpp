// The present path the game takes on a machine without a GPU: each frame of a drag on level 45
// rasterised with only the changed parts drawn, in the window surface's own byte order, straight
// into the surface, and shown with SDL_UpdateWindowSurfaceRects. Needs an X display
// (scripts/bench-window runs it under Xvfb); without one it is skipped with a message.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <variant>

#include "app/game_raster.h"
#include "bench_game.h"
#include "platform/sdl/sdl_platform.h"
#include "render/draw_list_raster.h"

namespace {

// The window the game opens, wired as the game wires it; an empty pointer and the reason when
// there is no window to draw into the surface of.
std::variant<std::unique_ptr<engine::SdlPlatform>, std::string> OpenWindow(
    int width, int height, engine::FrameRasterizer& rasterizer) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return std::string("no X display (run it under scripts/bench-window)");
    engine::SdlOptions options;
    options.title = "Unbroken present bench";
    options.width = width;
    options.height = height;
    options.mute = true;
    options.rasterize = [&rasterizer](const engine::DrawList& l) -> const engine::Image& {
        return rasterizer.Rasterize(l);
    };
    options.changed = [&rasterizer] {
        std::vector<engine::FrameBox> boxes;
        for (const auto& b : rasterizer.changed()) boxes.push_back({b.x0, b.y0, b.x1, b.y1});
        return boxes;
    };
    options.order = [&rasterizer](engine::PixelOrder order) { return rasterizer.SetOrder(order); };
    options.drawInto = [&rasterizer](std::uint8_t* pixels, int w, int h) {
        rasterizer.SetTarget(pixels, w, h);
    };
    options.touched = [&rasterizer](const engine::FrameBox& b) {
        rasterizer.Touched({b.x0, b.y0, b.x1, b.y1});
    };
    auto made = engine::SdlPlatform::Create(options);
    if (auto* err = std::get_if<std::string>(&made)) return *err;
    auto& platform = std::get<std::unique_ptr<engine::SdlPlatform>>(made);
    if (!platform->drawsToWindowSurface())
        return std::string("this machine draws through a GPU renderer, not the window surface");
    return std::move(platform);
}

void BM_WindowSurfaceDragFrame(benchmark::State& state) {
    engine::FrameRasterizer rasterizer(app::GameRasterOptions());
    auto opened =
        OpenWindow(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), rasterizer);
    if (auto* why = std::get_if<std::string>(&opened)) {
        state.SkipWithError(("skipped: " + *why).c_str());
        return;
    }
    engine::SdlPlatform& platform = *std::get<std::unique_ptr<engine::SdlPlatform>>(opened);
    // The window may have been made smaller to fit the screen: draw at the size it has.
    const engine::Vec2 screen = platform.ScreenSize();
    bench::Game game(screen, "window-present");
    bench::DragScript drag(game, [&] { platform.Present(game.engine().lastFrame()); });
    for (auto _ : state) {
        const engine::Vec2 at = drag.Next(state);  // may start over, untimed
        state.PauseTiming();
        game.runner().Move(at);
        state.ResumeTiming();
        // What the game's loop does with the frame: events, then rasterise and show it.
        engine::PlatformEvents events;
        platform.Poll(events);
        platform.Present(game.engine().lastFrame());
    }
    state.SetLabel(std::to_string(static_cast<int>(screen.x)) + "x" +
                   std::to_string(static_cast<int>(screen.y)));
    bench::Budget(state, "budget_ms", bench::DragBudgetMs(screen.x));
}
BENCHMARK(BM_WindowSurfaceDragFrame)
    ->Args({450, 800})
    ->Args({1080, 1920})
    ->Args({1440, 2560})
    ->Unit(benchmark::kMillisecond);

}  // namespace
