#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class RectTransform;
class Scrollbar;

// A vertical scroll view: `content` moves up and down inside `viewport` (this object's rect when
// unset), which clips it. Dragging past a small threshold scrolls and cancels a click on the
// content; a released drag keeps gliding and slows down; the wheel scrolls by steps.
class ScrollRect final : public Component {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    Ref<Scrollbar> verticalScrollbar;

    bool elastic = true;      // overscroll springs back; otherwise clamped at the ends
    float elasticity = 0.1f;  // seconds-ish time constant of the spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float wheelStep = 120;            // reference units per wheel step

    // 1 at the top, 0 at the bottom (content shorter than the viewport: 1).
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    float velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    void Update() override;

    // Pointer plumbing from the UI system, in reference units (y up).
    void BeginDrag(Vec2 screen);
    void Drag(Vec2 screen);
    void EndDrag();
    void Wheel(float steps);

  private:
    RectTransform* View();
    float ContentY();  // content's anchored y offset from its top position
    void SetContentY(float y);
    float MaxScroll();  // how far the content can move up
    float ScreenToUnits(float pixels);

    bool dragging_ = false;
    float drag_start_pointer_ = 0;
    float drag_start_content_ = 0;
    float last_pointer_ = 0;
    double last_drag_time_ = 0;
    float velocity_ = 0;  // reference units per second, positive moves content up
};

// Arranges its children (in creation order) in rows of a fixed column count from the top left,
// and grows its own height to hold them.
class GridLayoutGroup final : public Component {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    int columns = 1;
    bool centerRows = true;  // centre the column block horizontally in the width

    // Places the children now (the canvas also does it before drawing and hit testing).
    void Arrange();
    // Places the children for a known own width (reference units).
    void ArrangeWidth(float width);
    float PreferredHeight() const;
};

// Shows the scroll position as a handle in a track; dragging the handle scrolls.
class Scrollbar final : public Component {
  public:
    Ref<RectTransform> handle;  // child of this object's rect, resized and moved
    Ref<ScrollRect> target;
    float value = 1;       // 1 top, 0 bottom
    float handleSize = 1;  // fraction of the track

    void Refresh(float new_value, float new_size);
    void BeginDrag(Vec2 screen);
    void Drag(Vec2 screen);

  private:
    float drag_start_pointer_ = 0;
    float drag_start_value_ = 0;
};

}  // namespace engine
