/*
 * Plays scripted input into an Engine on a simulated clock. Each input or lifecycle call first
 * queues its change on the platform, then calls Step, which advances the clock and ticks the
 * engine once, so the change must be written before the tick that is to see it. The engine is made
 * on first use with a reference to this runner's platform.
 */
#include "platform/headless/headless_runner.h"

#include <cmath>

#include "engine/camera.h"

namespace engine {

HeadlessRunner::HeadlessRunner() = default;
HeadlessRunner::~HeadlessRunner() = default;

Engine& HeadlessRunner::engine() {
    if (!engine_) engine_ = std::make_unique<Engine>(platform_);
    return *engine_;
}

void HeadlessRunner::Boot(const std::function<void(Engine&)>& register_scenes) {
    Engine& e = engine();
    register_scenes(e);
    e.Boot();
}

void HeadlessRunner::Step(double real_seconds) {
    platform_.AdvanceClock(real_seconds);
    engine().Tick();
}

void HeadlessRunner::Frames(int count) {
    for (int i = 0; i < count; ++i) Step(kFrame);
}

void HeadlessRunner::Advance(double seconds) {
    // Rounded to the nearest frame: 0.1 s gives 6 frames. 0.004 s rounds to 0 and is raised to 1,
    // so the engine ticks at least once.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    Frames(frames < 1 ? 1 : frames);
}

void HeadlessRunner::Stall(double seconds) {
    Step(seconds);
}

void HeadlessRunner::Press(Vec2 screen, int fingers) {
    InputState& in = platform_.nextInput();
    in.pressed = true;
    in.held = true;
    in.position = screen;
    in.fingers = fingers;
    Step(kFrame);
}

void HeadlessRunner::Move(Vec2 screen, int fingers) {
    InputState& in = platform_.nextInput();
    in.held = true;
    in.position = screen;
    in.fingers = fingers;
    Step(kFrame);
}

void HeadlessRunner::Release(Vec2 screen) {
    InputState& in = platform_.nextInput();
    in.held = false;
    in.released = true;
    in.position = screen;
    in.fingers = 0;
    Step(kFrame);
}

void HeadlessRunner::Tap(Vec2 screen) {
    // Two frames in all: the engine ticks once with the pointer down before it sees the release.
    Press(screen);
    Release(screen);
}

void HeadlessRunner::Drag(const std::vector<Vec2>& points, int steps) {
    if (points.empty()) return;
    Press(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 a = points[i - 1], b = points[i];
        // Starts at 1 because the pointer is already at a. With 4 steps t runs 0.25, 0.5, 0.75, 1,
        // so each segment ends exactly on its point.
        for (int s = 1; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            Move(a + (b - a) * t);
        }
    }
    Release(points.back());
}

void HeadlessRunner::BackKey() {
    platform_.nextInput().back = true;
    Step(kFrame);
}

void HeadlessRunner::Pause() {
    platform_.QueuePause();
    Step(kFrame);
}

void HeadlessRunner::Resume() {
    platform_.QueueResume();
    Step(kFrame);
}

void HeadlessRunner::Quit() {
    platform_.QueueQuit();
    Step(kFrame);
}

Vec2 HeadlessRunner::ScreenOf(Vec3 world) {
    Camera* camera = Camera::Main(engine());
    // With no main camera there is nothing to project through, so x and y come back unscaled.
    if (!camera) return world.xy();
    return camera->WorldToScreen(world, platform_.ScreenSize());
}

}  // namespace engine
