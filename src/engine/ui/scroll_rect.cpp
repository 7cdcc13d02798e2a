/*
 * Scrolls content by moving its anchored y between 0 at the top and MaxScroll at the bottom, and
 * also lays out grids and scroll bar handles. A drag places the content relative to the press
 * point and measures a velocity; after release, Update uses that velocity to glide, or pulls an
 * overscroll back. Update also passes the position on to the bar, while a drag on the bar comes
 * back through SetVerticalNormalizedPosition. BeginDrag has to come before Drag, which measures
 * from the values it stores.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {
constexpr float kStopSpeed = 1;  // reference units per second

// How far an overscroll goes for a finger movement past the end: less and less, up to the view.
float RubberBand(float over, float view) {
    if (view <= 0) return 0;
    // With a view of 500, pulling 100 past the end moves about 50, and longer pulls approach 500.
    // The sign is put back because the curve works on the distance alone.
    return (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view * (over < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

float ScrollRect::ContentY() {
    RectTransform* c = content.get();
    return c ? c->anchoredPosition().y : 0;
}

void ScrollRect::SetContentY(float y) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vec2 p = c->anchoredPosition();
    c->SetAnchoredPosition({p.x, y});
}

float ScrollRect::MaxScroll() {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return 0;
    // Content shorter than the view gives 0, which pins it to the top.
    return std::max(0.0f, c->size().y - v->size().y);
}

float ScrollRect::ScreenToUnits(float pixels) {
    return pixels / Canvas::ScaleFor(engine().platform().ScreenSize());
}

float ScrollRect::verticalNormalizedPosition() {
    const float max = MaxScroll();
    // Also avoids dividing by zero when there is nothing to scroll.
    if (max <= 0) return 1;
    return 1 - std::clamp(ContentY() / max, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    velocity_ = 0;
    SetContentY((1 - std::clamp(value, 0.0f, 1.0f)) * MaxScroll());
}

void ScrollRect::BeginDrag(Vec2 screen) {
    dragging_ = true;
    velocity_ = 0;
    drag_start_pointer_ = screen.y;
    drag_start_content_ = ContentY();
    last_pointer_ = screen.y;
}

void ScrollRect::Drag(Vec2 screen) {
    if (!dragging_) return;
    const float before = ContentY();
    // Screen y points down and content y up, so a finger going from 600 to 500 at scale 2 raises
    // the content by 50. Measuring from the press point keeps clamping from adding up over many
    // moves.
    float y = drag_start_content_ + ScreenToUnits(drag_start_pointer_ - screen.y);
    const float max = MaxScroll();
    if (elastic) {
        const float view = View() ? View()->size().y : 0;
        if (y < 0) y = RubberBand(y, view);
        if (y > max) y = max + RubberBand(y - max, view);
    } else {
        y = std::clamp(y, 0.0f, max);
    }
    SetContentY(y);
    last_pointer_ = screen.y;
    const double dt = engine().time().deltaTime;
    // Averaging with the previous value smooths uneven pointer steps: 10 units in 0.02 s from rest
    // gives 250, not 500. A zero frame time is skipped, as it cannot be divided by.
    if (dt > 0) velocity_ = 0.5f * velocity_ + 0.5f * static_cast<float>((y - before) / dt);
}

void ScrollRect::EndDrag() {
    dragging_ = false;
    if (!inertia) velocity_ = 0;
}

void ScrollRect::Wheel(float steps) {
    velocity_ = 0;
    // Away from the player scrolls back towards the top.
    SetContentY(std::clamp(ContentY() - steps * wheelStep, 0.0f, MaxScroll()));
}

void ScrollRect::Update() {
    const float dt = static_cast<float>(engine().time().deltaTime);
    const float max = MaxScroll();
    if (!dragging_ && dt > 0) {
        float y = ContentY();
        // The nearest valid position; it differs from y only while the content is overscrolled.
        const float bound = std::clamp(y, 0.0f, max);
        if (y != bound) {
            velocity_ = 0;
            if (elastic) {
                // Exponential decay gives the same motion at any frame rate: with elasticity 0.1,
                // 40 units past the end become about 15 after 0.1 s. The floor of 0.01 prevents a
                // division by zero, and the snap below ends a decay that would otherwise only
                // creep closer.
                y = bound + (y - bound) * std::exp(-dt / std::max(0.01f, elasticity));
                if (std::fabs(y - bound) < 0.5f) y = bound;
            } else {
                y = bound;
            }
            SetContentY(y);
        } else if (velocity_ != 0) {
            // Scaled by frame time: at a rate of 0.135, a speed of 1000 drops to 135 after one
            // second however many frames that takes.
            velocity_ *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0;
            y += velocity_ * dt;
            // An elastic view may glide past the end; the next Update then stops it and starts the
            // pull back.
            if (!elastic && (y < 0 || y > max)) {
                y = std::clamp(y, 0.0f, max);
                velocity_ = 0;
            }
            SetContentY(y);
        }
    }
    // Outside the dragging check, so the handle follows the finger too.
    if (Scrollbar* bar = verticalScrollbar.get()) {
        const float content_h = content ? content->size().y : 0;
        const float view_h = View() ? View()->size().y : 0;
        bar->Refresh(verticalNormalizedPosition(),
                     content_h > 0 ? std::clamp(view_h / content_h, 0.05f, 1.0f) : 1.0f);
    }
}

void GridLayoutGroup::Arrange() {
    const UiNode node = ResolveNode(gameObject());  // lays this grid out on the way
    if (!gameObject().parent()) ArrangeWidth(node.size.x);
}

void GridLayoutGroup::ArrangeWidth(float width) {
    // At least one column, since the row and column below are found by dividing by it.
    const int cols = std::max(1, columns);
    const float block = cols * cellSize.x + (cols - 1) * spacing.x;
    const float room = width - paddingLeft - paddingRight;
    // Three 100-wide cells with spacing 10 make a block of 320, so in a room of 400 it starts 40
    // in. A block wider than the room starts at the left padding.
    const float start = paddingLeft + (centerRows ? std::max(0.0f, (room - block) / 2) : 0);
    int i = 0;
    for (auto& child : gameObject().children()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        RectTransform& r = RectOf(*child);
        const int row = i / cols, col = i % cols;
        r.anchorMin = r.anchorMax = {0, 1};
        r.pivot = {0.5f, 0.5f};
        r.sizeDelta = cellSize;
        // Offsets run from the top left corner to the cell's centre, so y grows more negative with
        // each row. Skipped children do not advance i and leave no gap.
        r.SetLayoutPosition({start + col * (cellSize.x + spacing.x) + cellSize.x / 2,
                             -(paddingTop + row * (cellSize.y + spacing.y) + cellSize.y / 2)});
        ++i;
    }
    if (auto* own = gameObject().GetComponent<RectTransform>())
        own->sizeDelta.y = PreferredHeight();
}

float GridLayoutGroup::PreferredHeight() const {
    int n = 0;
    for (auto& child : gameObject().children())
        if (child->activeSelf() && !child->destroyed()) ++n;
    const int cols = std::max(1, columns);
    // Rounds up: 7 children in 3 columns need 3 rows. The count must skip the same children as
    // ArrangeWidth, or the height would not match the rows.
    const int rows = (n + cols - 1) / cols;
    return paddingTop + paddingBottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

void Scrollbar::Refresh(float new_value, float new_size) {
    value = std::clamp(new_value, 0.0f, 1.0f);
    handleSize = std::clamp(new_size, 0.0f, 1.0f);
    RectTransform* h = handle.get();
    if (!h) return;
    // The handle travels only over the part it does not cover: at size 0.25, value 1 spans 0.75 to
    // 1 and value 0 spans 0 to 0.25.
    const float low = (1 - handleSize) * value;
    h->anchorMin = {0, low};
    h->anchorMax = {1, low + handleSize};
    h->sizeDelta = {0, 0};
    h->SetLayoutPosition({0, 0});
}

void Scrollbar::BeginDrag(Vec2 screen) {
    drag_start_pointer_ = screen.y;
    drag_start_value_ = value;
}

void Scrollbar::Drag(Vec2 screen) {
    auto* track = gameObject().GetComponent<RectTransform>();
    ScrollRect* scroll = target.get();
    if (!track || !scroll) return;
    // Pixels the handle can travel. On a 300 pixel track with size 0.25 that is 225, so dragging
    // up 45 adds 0.2 to the value.
    const float room = track->ScreenRect().h * (1 - handleSize);
    if (room <= 0) return;
    const float v =
        std::clamp(drag_start_value_ + (drag_start_pointer_ - screen.y) / room, 0.0f, 1.0f);
    scroll->SetVerticalNormalizedPosition(v);
    Refresh(v, handleSize);
}

}  // namespace engine
