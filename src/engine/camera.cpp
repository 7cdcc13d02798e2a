/*
 * Converts between world units and screen pixels for an orthographic view, and collects draw
 * commands with their depth. Both directions use PixelsPerUnit, which rests on HalfHeight, so the
 * zoom is decided in one place. Without a camera the render context passes world values through
 * unchanged.
 */
#include "engine/camera.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/renderable.h"

namespace engine {

// Searches the roots in order on every call; nothing is cached.
Camera* Camera::Main(Engine& engine) {
    std::vector<Camera*> found;
    for (auto& root : engine.roots()) {
        found.clear();
        root->GetComponentsInChildren(found);
        for (Camera* c : found)
            if (c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

float Camera::HalfHeight(Vec2 screen) const {
    float half = orthographicSize;
    if (minHalfWidth > 0 && screen.x > 0 && screen.y > 0) {
        const float aspect = screen.x / screen.y;
        // With orthographicSize 5, minHalfWidth 4 and a 500 by 1000 screen, the aspect is 0.5 and
        // the half height grows to 8, which makes the half width 4.
        half = std::max(half, minHalfWidth / aspect);
    }
    return half;
}

float Camera::PixelsPerUnit(Vec2 screen) const {
    const float half = HalfHeight(screen);
    // A half height of zero or less falls back to one pixel per unit instead of being divided by.
    return half > 0 ? screen.y / (2 * half) : 1;
}

Vec3 Camera::ScreenToWorld(Vec2 p, Vec2 screen) const {
    const float ppu = PixelsPerUnit(screen);
    const Vec3 c = transform().position();
    // The y term is subtracted because screen y grows downwards and world y upwards.
    return {c.x + (p.x - screen.x / 2) / ppu, c.y - (p.y - screen.y / 2) / ppu, c.z};
}

Vec2 Camera::WorldToScreen(Vec3 w, Vec2 screen) const {
    const float ppu = PixelsPerUnit(screen);
    const Vec3 c = transform().position();
    return {screen.x / 2 + (w.x - c.x) * ppu, screen.y / 2 - (w.y - c.y) * ppu};
}

void RenderContext::Emit(DrawCommand command, float depth) {
    // The running number records the order of emission beside the depth.
    items_.push_back({depth, next_++, std::move(command)});
}

Vec2 RenderContext::WorldToScreen(Vec3 world) const {
    return camera_ ? camera_->WorldToScreen(world, screen_) : world.xy();
}

float RenderContext::WorldToPixels(float length) const {
    return camera_ ? length * camera_->PixelsPerUnit(screen_) : length;
}

float RenderContext::DepthOf(Vec3 world) const {
    return camera_ ? world.z - camera_->transform().position().z : world.z;
}

}  // namespace engine
