#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Canvas;
class GameObject;

// 2-D affine map (reference units, y up) from an element's pivot space to its canvas's centre
// space. Orthographic projection of the object's 3-D transform, so a rotation about y narrows the
// width by cos(angle).
struct UiMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    UiMatrix operator*(const UiMatrix& o) const;
    float Determinant() const { return a * d - b * c; }
    // False when the map is degenerate (a zero scale): nothing can be hit there.
    bool Invert(UiMatrix& out) const;
};

// The placement of a user-interface element inside its parent's rectangle, in reference units
// (the canvas's 720x1280 space) with y up. The object's Transform.localPosition is the pivot's
// offset from the parent's pivot, so position tweens move UI elements; anchoredPosition is the
// pivot's offset from the anchor reference point and survives a change of the parent's size.
class RectTransform final : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};  // size beyond what the anchors span

    Vec2 anchoredPosition();
    void SetAnchoredPosition(Vec2 position);
    // For layout groups: the placement takes effect at the next layout, without resolving now.
    void SetLayoutPosition(Vec2 position);

    // Anchors spanning the parent minus insets (left, bottom, right, top), pivot at the centre.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchors and pivot at one point of the parent (0..1 each), a fixed size, an offset from it.
    void Place(Vec2 anchor, Vec2 size, Vec2 position = {});

    Vec2 size();        // actual width and height in reference units
    Rect localRect();   // relative to the pivot, y up
    Rect ScreenRect();  // bounding box on the screen in pixels (y down), with scale and rotation
    Vec2 ScreenCenter();
    bool ContainsScreenPoint(Vec2 screen, float padding = 0);
    // The point in this element's pivot space; false when the element has zero size on screen.
    bool ScreenToLocal(Vec2 screen, Vec2& local);

    Canvas* canvas() const;  // nearest canvas up the hierarchy (this object included)

    // Keeps localPosition and anchoredPosition in step with the parent's current size; the UI
    // calls it before using the placement.
    void Sync(Vec2 parent_size, Vec2 parent_pivot);

  private:
    Vec2 AnchorReference(Vec2 parent_size, Vec2 parent_pivot) const;
    bool ParentGeometry(Vec2& size, Vec2& pivot);

    Vec2 anchored_;
    Vec2 written_;  // the localPosition this component last wrote
    bool synced_ = false;
    bool anchored_set_ = false;  // anchoredPosition was given before the first sync
};

// A new object with a RectTransform under `parent` (the parent's engine, else the current one).
GameObject* CreateUiObject(const std::string& name, GameObject* parent);
// The object's RectTransform, added when it has none.
RectTransform& RectOf(GameObject& object);

}  // namespace engine
