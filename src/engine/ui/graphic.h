#pragma once

#include <string>
#include <tuple>

#include "engine/component.h"
#include "engine/draw_list.h"
#include "engine/math.h"

namespace engine {

class RectTransform;
class RenderContext;

// Where and how one element lands on the screen this frame, handed to its graphics.
struct UiDrawState {
    RenderContext* context = nullptr;
    float depth = 0;
    float alpha = 1;          // canvas groups and fades multiplied down the tree
    float pixelsPerUnit = 1;  // canvas scale times the element's scale (for font sizes, radii)
    Vec2 center;              // of the element's rect, screen pixels
    Vec2 size;                // on screen in pixels, after scale and y/x rotation
    float rotation = 0;       // degrees clockwise on screen
    float tint = 1;           // brightness factor (a pressed button darkens)
    Vec2 localSize;           // the rect in reference units, before scale and rotation
    const std::string* source = nullptr;  // object name for the draw list
    bool moving = false;                  // see UiNode::moving

    Rect rect() const { return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}; }
    Color Apply(Color c) const { return {c.r * tint, c.g * tint, c.b * tint, c.a * alpha}; }
    void Emit(DrawCommand command) const;
};

// A visible element of a canvas: draws itself into its rect. Raycast targets take touches.
class Graphic : public Component {
  public:
    using LookupBases = std::tuple<Graphic>;
    Color color;
    bool raycastTarget = true;

    virtual void Draw(const UiDrawState& state) = 0;
};

}  // namespace engine
