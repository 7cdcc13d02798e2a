#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/headless/headless_platform.h"

namespace engine {

// Boots scenes on the headless backend and plays them like a person: taps, drags, waiting.
class HeadlessRunner {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    HeadlessRunner();
    ~HeadlessRunner();

    HeadlessPlatform& platform() { return platform_; }
    // Creates the engine (reading stored preferences) on first use.
    Engine& engine();
    // Registers the scenes and opens the first one.
    void Boot(const std::function<void(Engine&)>& register_scenes);

    void Frames(int count);
    void Advance(double seconds);  // frames of kFrame until that much time has passed
    // One frame whose real duration is `seconds` (game time moves at most a third of a second).
    void Stall(double seconds);

    void Press(Vec2 screen, int fingers = 1);
    void Move(Vec2 screen, int fingers = 1);  // one frame held at the point
    void Release(Vec2 screen);
    void Tap(Vec2 screen);
    // Press at the first point, move through the rest in `steps` frames per segment, release.
    void Drag(const std::vector<Vec2>& points, int steps = 4);
    void BackKey();

    void Pause();
    void Resume();
    void Quit();

    GameObject* Find(const std::string& name) { return engine().Find(name); }
    template <class T>
    T* FindComponent() {
        for (auto& root : engine().roots())
            if (auto* c = root->GetComponentInChildren<T>()) return c;
        return nullptr;
    }
    // Screen point of a world position through the main camera.
    Vec2 ScreenOf(Vec3 world);
    Vec2 ScreenOf(GameObject* object) { return ScreenOf(object->transform().position()); }

  private:
    void Step(double real_seconds);
    HeadlessPlatform platform_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine
