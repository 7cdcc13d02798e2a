#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/renderable.h"

namespace engine {

enum class CanvasRenderMode {
    ScreenSpaceCamera,  // drawn at planeDistance in front of the camera, among world objects
    Overlay,            // always in front of everything
};

// Root of a user-interface tree. The reference resolution is 720x1280; the canvas scales it
// uniformly by min(w/720, h/1280), so a portrait design fits on any window, and the canvas rect
// is the screen divided by that scale: the extra width or height goes to anchored stretching.
class Canvas final : public Component, public Renderable {
  public:
    static constexpr Vec2 kReference{720, 1280};

    CanvasRenderMode renderMode = CanvasRenderMode::Overlay;
    float planeDistance = 10;  // depth when drawn by the camera
    int sortingOrder = 0;      // among overlays, higher is drawn later

    // Pixels per reference unit on this screen.
    static float ScaleFor(Vec2 screen);
    // The canvas rect in reference units on this screen.
    static Vec2 SizeFor(Vec2 screen);
    float scale() const;
    Vec2 size() const;
    Vec2 screen() const;

    // The depth its elements are drawn at: planeDistance, or in front of everything (overlay).
    float depth() const;

    // Reference space (centre origin, y up) to screen pixels and back.
    Vec2 ToScreen(Vec2 reference) const;
    Vec2 FromScreen(Vec2 screen_point) const;

    void Awake() override;
    void Render(RenderContext& context) override;
};

// Fades and locks a subtree: alpha multiplies every graphic below it.
class CanvasGroup final : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
