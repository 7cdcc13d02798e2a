// Cost of an idle user-interface frame: a level-select grid of 92 cells where nothing changes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "platform/headless/headless_runner.h"

namespace {

constexpr int kCells = 92;

// A masked, faded grid like the level select: each cell a button with a number and three stars.
void BuildGrid(engine::Engine& e) {
    engine::GameObject* camera = e.CreateObject("camera");
    camera->transform().localPosition = {0, 0, -10};
    camera->AddComponent<engine::Camera>();
    engine::GameObject* root = engine::CreateUiObject("canvas", nullptr);
    root->AddComponent<engine::Canvas>();
    engine::GameObject* view = engine::CreateUiObject("view", root);
    engine::RectOf(*view).Stretch(20, 120, 20, 200);
    view->AddComponent<engine::RectMask>();
    view->AddComponent<engine::CanvasGroup>();
    engine::GameObject* content = engine::CreateUiObject("content", view);
    engine::RectOf(*content).Stretch();
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {120, 120};
    grid->spacing = {16, 16};
    grid->columns = 5;
    for (int i = 0; i < kCells; ++i) {
        engine::GameObject* cell = engine::CreateUiObject("cell" + std::to_string(i), content);
        cell->AddComponent<engine::Panel>()->cornerRadius = 12;
        cell->AddComponent<engine::Button>()->key = std::to_string(i);
        engine::GameObject* label = engine::CreateUiObject("label", cell);
        engine::RectOf(*label).Stretch(0, 40, 0, 0);
        label->AddComponent<engine::Text>()->SetText(std::to_string(i + 1));
        for (int s = 0; s < 3; ++s) {
            engine::GameObject* star = engine::CreateUiObject("star", cell);
            engine::RectOf(*star).Place({0.25f + 0.25f * s, 0.15f}, {28, 28});
            star->AddComponent<engine::Picture>()->raycastTarget = false;
        }
    }
}

// Budget: an idle menu should cost next to nothing; the UI walk must not dominate the frame.
void BM_UiIdleLevelGridFrame(benchmark::State& state) {
    engine::HeadlessRunner runner;
    runner.platform().SetScreenSize({450, 800});
    runner.Boot([](engine::Engine& e) { e.RegisterScene("Grid", BuildGrid); });
    runner.Frames(3);
    for (auto _ : state) runner.Frames(1);
    state.counters["commands"] = static_cast<double>(runner.engine().lastFrame().commands.size());
}
BENCHMARK(BM_UiIdleLevelGridFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
