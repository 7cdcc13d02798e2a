#pragma once

#include <functional>
#include <optional>

#include "engine/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Button;
class Canvas;
class GameObject;

// One element of a canvas as laid out this moment: the map from its pivot space to the
// canvas's centre space, its rect, and what it inherits from above.
struct UiNode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;  // nullptr: a plain object that passes its parent's rect on
    UiMatrix matrix;
    Vec2 size;  // reference units
    Vec2 pivot{0.5f, 0.5f};
    Vec2 screen;      // window size in pixels
    float scale = 1;  // canvas pixels per reference unit
    float alpha = 1;
    float tint = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool moving = false;       // it or a parent posed by an animation this frame
    std::optional<Rect> clip;  // screen pixels
    Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    Vec2 ToScreen(Vec2 local) const;  // a point of this node's pivot space
    bool FromScreen(Vec2 point, Vec2& local) const;
    Rect Bounds(Rect local) const;  // screen bounding box of a local rect
    Rect Bounds() const { return Bounds(LocalRect()); }
    bool Contains(Vec2 point, float padding = 0) const;  // inside the rect and the clip
};

// Visits an active canvas subtree in drawing order (parent, then children in order). `enter` runs
// for every node; `leave` after its children. The canvas's own node comes first.
struct UiWalker {
    std::function<void(const UiNode&)> enter;
    std::function<void(const UiNode&)> leave;
    void Walk(Canvas& canvas);

  private:
    void Visit(GameObject& object, const UiNode& parent, Canvas& canvas);
};

// Lays out the chain from the canvas (or the topmost ancestor) down to this object.
UiNode ResolveNode(GameObject& object);

// The canvas node of a canvas: its rect spans the screen in reference units.
UiNode CanvasNode(Canvas& canvas);
// A child's node under its parent's (layout applied: grids arrange, rects sync).
UiNode ChildNode(GameObject& object, const UiNode& parent);

Rect Intersect(Rect a, Rect b);

}  // namespace engine
