#include "app/run_game.h"

#include <chrono>
#include <future>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <variant>

#include "app/game_options.h"
#include "app/game_raster.h"
#include "app/heap_settings.h"
#include "app/scene_registry.h"
#include "core/basic_stuff.h"
#include "engine/engine.h"

#ifdef UNBROKEN_HAVE_SDL
#include "art/assets.h"
#include "engine/files.h"
#include "platform/sdl/data_folder.h"
#include "platform/sdl/folder_lock.h"
#include "platform/sdl/sdl_platform.h"
#include "render/draw_list_raster.h"
#endif

namespace app {

int RunGame(const std::vector<std::string>& args) {
    const int level_count = static_cast<int>(BasicStuff::_level().size());
    auto parsed = ParseGameOptions(args, level_count);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "unbroken: " << *error << '\n' << GameUsage() << '\n';
        return 2;
    }
    const GameOptions& options = std::get<GameOptions>(parsed);

#ifdef UNBROKEN_HAVE_SDL
    KeepLargeBuffersOffTheHeap();
    // Made while the window opens.
    // A muted run opens no audio device, so it never plays the music.
    std::future<void> splash_started = art::StartSplashAssets(/*music=*/!options.mute);
    const engine::DataFolderChoice folder =
        engine::ResolveDataFolder(options.dataDir, engine::ProcessEnvironment());
    if (!folder.error.empty()) {
        std::cerr << "unbroken: " << folder.error << '\n';
        return 1;
    }
    engine::FolderLock lock;
    switch (lock.Take(folder.path)) {
        case engine::FolderLock::Outcome::HeldElsewhere:
            std::cerr << "unbroken: " << lock.error() << '\n';
            return 1;
        case engine::FolderLock::Outcome::Unavailable:
            std::cerr << "unbroken: " << lock.error() << "; playing without the folder lock\n";
            break;
        case engine::FolderLock::Outcome::Held:
            // Only the holder of the lock may clear what a killed earlier run left behind.
            engine::RemoveLeftoverTemporaryFiles(folder.path);
            break;
    }
    engine::SdlOptions sdl;
    sdl.width = options.windowWidth;
    sdl.height = options.windowHeight;
    sdl.dataFolder = folder.path;
    sdl.mute = options.mute;
    auto rasterizer = std::make_shared<engine::FrameRasterizer>(GameRasterOptions());
    sdl.rasterize = [rasterizer](const engine::DrawList& list) -> const engine::Image& {
        return rasterizer->Rasterize(list);
    };
    sdl.changed = [rasterizer] {
        std::vector<engine::FrameBox> boxes;
        for (const auto& b : rasterizer->changed()) boxes.push_back({b.x0, b.y0, b.x1, b.y1});
        return boxes;
    };
    sdl.order = [rasterizer](engine::PixelOrder order) { return rasterizer->SetOrder(order); };
    sdl.drawInto = [rasterizer](std::uint8_t* pixels, int w, int h) {
        rasterizer->SetTarget(pixels, w, h);
    };
    sdl.touched = [rasterizer](const engine::FrameBox& b) {
        rasterizer->Touched({b.x0, b.y0, b.x1, b.y1});
    };
    auto created = engine::SdlPlatform::Create(sdl);
    if (const auto* error = std::get_if<std::string>(&created)) {
        std::cerr << "unbroken: " << *error << '\n';
        return 1;
    }
    engine::SdlPlatform& platform = *std::get<std::unique_ptr<engine::SdlPlatform>>(created);

    engine::Engine engine(platform);
    RegisterScenes(engine, options.launch);
    engine.Boot();
    // Between frames the loop sleeps until input or the next thing due, so an idle screen
    // costs next to nothing and a press is answered in the frame that receives it.
    for (int frame = 1; engine.Tick(); ++frame) {
        if (frame == 1) {
            if (options.quitAfterFrames > 0) {
                // The moment the frame reached the window, not the end of the tick: a first
                // start writes its held saves after it.
                const auto shown =
                    platform.firstFrameShownAt().value_or(std::chrono::steady_clock::now());
                std::cout << "first frame at " << std::fixed << std::setprecision(6)
                          << std::chrono::duration<double>(shown.time_since_epoch()).count()
                          << std::endl;
            }
            // Passes on what a splash piece threw; the first frame waited for none but the
            // background.
            if (splash_started.valid()) splash_started.get();
            // Scaled down from the splash's icon: no part of the first frame.
            if (const art::SplashArt art = art::SplashAssets(); art.icon)
                platform.SetWindowIcon(*art.icon);
        }
        if (options.quitAfterFrames > 0 && frame >= options.quitAfterFrames) break;
        platform.WaitForEvents(engine.IdleSeconds());
    }
    return 0;
#else
    (void)options;
    std::cerr << "unbroken: this build has no game window (built without SDL2)\n";
    return 1;
#endif
}

}  // namespace app
