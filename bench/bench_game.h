// The game booted headless for benchmarks, and the budgets they print beside their figures.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/scene_registry.h"
#include "core/basic_stuff.h"
#include "core/stroke_rules.h"
#include "engine/ui/rect_transform.h"
#include "platform/headless/headless_runner.h"

namespace bench {

// The level that players drag the longest strokes on (level 45).
constexpr int kDragLevel = 44;

// Shows the budget next to the figure: Google Benchmark prints counters beside the time.
inline void Budget(benchmark::State& state, const char* name, double value) {
    state.counters[name] = value;
}

// A drag frame's budget at a screen width: 4 ms at 1080, 8 ms at 1440, and one 60 Hz frame at
// phone size, which has no budget of its own.
inline double DragBudgetMs(float width) {
    if (width >= 1440) return 8;
    if (width >= 1080) return 4;
    return 16.7;
}

// The whole game on the headless backend at one screen size, with its own data folder.
class Game {
  public:
    // `fresh`: a first start, with an empty data folder; else the folder of the last run.
    // `frames`: how many frames run once it has booted.
    explicit Game(engine::Vec2 screen, const std::string& tag = "game", bool fresh = true,
                  int frames = 2) {
        const auto folder = std::filesystem::temp_directory_path() / ("unbroken-bench-" + tag);
        if (fresh) std::filesystem::remove_all(folder);
        runner_.platform().UseDataFolder(folder.string());
        runner_.platform().SetScreenSize(screen);
        runner_.Boot([](engine::Engine& e) { app::RegisterScenes(e); });
        runner_.Frames(frames);
    }
    ~Game() { BasicStuff::LeveleNo = 0; }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    engine::HeadlessRunner& runner() { return runner_; }
    engine::Engine& engine() { return runner_.engine(); }

    // Runs frames until the named scene is shown, at most `seconds` of game time.
    bool RunUntilScene(const std::string& name, double seconds) {
        for (double t = 0; t < seconds && runner_.engine().sceneName() != name;
             t += engine::HeadlessRunner::kFrame)
            runner_.Frames(1);
        return runner_.engine().sceneName() == name;
    }
    // Taps the middle of the first UI element with the name.
    bool TapNamed(const std::string& name) {
        engine::GameObject* object = runner_.Find(name);
        if (!object) return false;
        runner_.Tap(engine::RectOf(*object).ScreenCenter());
        return true;
    }
    void OpenLevel(int index) {
        BasicStuff::LeveleNo = index;
        runner_.engine().LoadScene("Play");
        runner_.Frames(3);
    }
    // Screen points of the dots of the open level's solution, in drawing order.
    std::vector<engine::Vec2> SolutionPath() {
        std::vector<engine::Vec2> path;
        const auto& codes = BasicStuff::_pairLevel()[static_cast<size_t>(BasicStuff::LeveleNo)];
        for (size_t i = 0; i < codes.size(); ++i) {
            if (i == 0) path.push_back(DotAt(core::FirstDotOf(codes[i])));
            path.push_back(DotAt(core::SecondDotOf(codes[i])));
        }
        return path;
    }

  private:
    engine::Vec2 DotAt(std::string_view name) {
        engine::GameObject* dot = runner_.Find(std::string(name));
        return dot ? runner_.ScreenOf(dot) : engine::Vec2{};
    }
    engine::HeadlessRunner runner_;
};

// A finger drawing the drag level's solution: a new point every frame, an edge added every
// `frames_per_edge` frames, at most `most_edges`. When they are drawn the finger lifts and the
// level starts over, untimed; `show_start` draws the first frame of each start as the game would.
class DragScript {
  public:
    DragScript(Game& game, std::function<void()> show_start, size_t most_edges = 16,
               int frames_per_edge = 20)
        : game_(game),
          show_start_(std::move(show_start)),
          most_edges_(most_edges),
          frames_per_edge_(frames_per_edge) {
        Start();
    }

    // Where the finger is in the next frame.
    engine::Vec2 Next(benchmark::State& state) {
        if (static_cast<size_t>(frame_ / frames_per_edge_) >= edges_) {
            state.PauseTiming();
            game_.runner().Release(path_[edges_]);
            Start();
            state.ResumeTiming();
        }
        const size_t edge = static_cast<size_t>(frame_ / frames_per_edge_);
        const float t = static_cast<float>(frame_ % frames_per_edge_ + 1) / frames_per_edge_;
        ++frame_;
        return path_[edge] + (path_[edge + 1] - path_[edge]) * t;
    }

  private:
    void Start() {
        game_.OpenLevel(kDragLevel);
        path_ = game_.SolutionPath();
        edges_ = std::min(path_.size() - 1, most_edges_);
        frame_ = 0;
        game_.runner().Press(path_.front());
        show_start_();
    }

    Game& game_;
    std::function<void()> show_start_;
    size_t most_edges_;
    int frames_per_edge_;
    std::vector<engine::Vec2> path_;
    size_t edges_ = 0;
    int frame_ = 0;
};

}  // namespace bench
