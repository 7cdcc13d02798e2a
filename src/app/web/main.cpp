// The browser build's entry: the page passes the address's #play=N as "play N", the game runs
// one frame per animation frame, and the page tells it at once when it goes out of sight.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/game_options.h"
#include "app/scene_registry.h"
#include "core/basic_stuff.h"
#include "engine/engine.h"
#include "platform/web/browser_platform.h"
#include "platform/web/frame_summary.h"

namespace {

struct Game {
    engine::BrowserPlatform platform{"/data"};
    std::unique_ptr<engine::Engine> engine;
    double last_frame_ms = 0;  // main-thread time of the last frame, for the bench
};

Game* game = nullptr;

}  // namespace

extern "C" {

// The page's own animation-frame loop (unbroken_js_run_frames) runs this until it answers 0:
// Emscripten's main loop would bring a large part of its runtime for no more.
void unbroken_js_run_frames();

EMSCRIPTEN_KEEPALIVE int unbroken_frame() {
    const double start = emscripten_get_now();
    const bool running = game->engine->Tick();
    game->last_frame_ms = emscripten_get_now() - start;
    return running ? 1 : 0;
}

// The page is hidden or closing: the game hears of the pause now, not at a frame the browser
// may never run, and the preferences are written.
EMSCRIPTEN_KEEPALIVE void unbroken_page_hidden() {
    if (!game || !game->engine || !game->platform.visible()) return;
    game->platform.Feed({engine::PageEvent::Kind::Hidden});
    game->engine->Tick();
    if (std::string err = game->engine->prefs().Save(); !err.empty()) game->platform.WriteLog(err);
}

EMSCRIPTEN_KEEPALIVE void unbroken_page_visible() {
    if (game) game->platform.Feed({engine::PageEvent::Kind::Visible});
}

// What the last frame showed, as JSON, for the browser tests to find what to tap.
EMSCRIPTEN_KEEPALIVE const char* unbroken_frame_summary() {
    static std::string text;
    text = game && game->engine
               ? engine::FrameSummary(game->engine->sceneName(), game->engine->lastFrame())
               : "{}";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE double unbroken_last_frame_ms() {
    return game ? game->last_frame_ms : 0;
}

}  // extern "C"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int level_count = static_cast<int>(BasicStuff::_level().size());
    auto parsed = app::ParseGameOptions(args, level_count);
    app::LaunchOptions launch;
    if (const auto* error = std::get_if<std::string>(&parsed))
        std::printf("unbroken: %s; starting at the menu\n", error->c_str());
    else
        launch = std::get<app::GameOptions>(parsed).launch;

    game = new Game;  // lives as long as the page
    game->engine = std::make_unique<engine::Engine>(game->platform);
    app::RegisterScenes(*game->engine, launch);
    game->engine->Boot();
    // main returns and the runtime stays, as the build never exits it.
    unbroken_js_run_frames();
    return 0;
}
