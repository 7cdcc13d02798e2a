#pragma once

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"
#include "platform/headless/headless_runner.h"

namespace test {

// A booted engine with a camera at z -10 and one empty canvas, on a screen of a chosen size.
struct UiWorld {
    engine::HeadlessRunner runner;
    engine::GameObject* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    std::vector<std::string> clicks;

    explicit UiWorld(engine::Vec2 screen = {720, 1280},
                     engine::CanvasRenderMode mode = engine::CanvasRenderMode::Overlay) {
        runner.platform().SetScreenSize(screen);
        runner.Boot([this, mode](engine::Engine& e) {
            e.RegisterScene("Ui", [this, mode](engine::Engine& en) {
                camera = en.CreateObject("camera");
                camera->transform().localPosition = {0, 0, -10};
                camera->AddComponent<engine::Camera>();
                canvas = NewCanvas("canvas", mode);
            });
        });
    }

    engine::Engine& engine() { return runner.engine(); }
    engine::GameObject* root() { return &canvas->gameObject(); }

    engine::Canvas* NewCanvas(const std::string& name, engine::CanvasRenderMode mode,
                              float distance = 10) {
        engine::GameObject* o = engine::CreateUiObject(name, nullptr);
        auto* c = o->AddComponent<engine::Canvas>();
        c->renderMode = mode;
        c->planeDistance = distance;
        return c;
    }

    // A panel placed at a point of its parent with a size and an offset (reference units).
    engine::GameObject* Box(const std::string& name, engine::GameObject* parent,
                            engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position = {}) {
        engine::GameObject* o = engine::CreateUiObject(name, parent);
        engine::RectOf(*o).Place(anchor, size, position);
        o->AddComponent<engine::Panel>();
        return o;
    }

    // A button that records its key into `clicks`.
    engine::Button* AddButton(const std::string& key, engine::GameObject* parent, engine::Vec2 size,
                              engine::Vec2 position = {}) {
        engine::GameObject* o = Box(key, parent, {0.5f, 0.5f}, size, position);
        auto* b = o->AddComponent<engine::Button>();
        b->key = key;
        b->onClick = [this](const std::string& k) { clicks.push_back(k); };
        return b;
    }

    // Names of the objects that drew in the last frame, in drawing order (one entry per command).
    std::vector<std::string> Drawn() {
        std::vector<std::string> names;
        for (auto& c : engine().lastFrame().commands) names.push_back(c.source);
        return names;
    }
    const engine::DrawCommand* DrawnBy(const std::string& name) {
        for (auto& c : engine().lastFrame().commands)
            if (c.source == name) return &c;
        return nullptr;
    }
};

}  // namespace test
