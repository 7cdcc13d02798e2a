/*
 * Turns pointer input into button clicks, scroll drags and wheel scrolling. BeforeUpdate hands a
 * press, hold or release to the method for it: Press picks the targets, Hold decides whether the
 * press has become a drag, Release clicks or ends the drag, and Cancel resets the state they
 * share. Targets come from RaycastTop, which walks the root canvases nearest first, so hits follow
 * the drawing order.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {

// The climb starts at the object itself, so a hit on a label inside a button finds the button. A
// disabled component is passed over and the search goes on upward.
template <class T>
T* FirstUp(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        if (auto* c = o->GetComponent<T>(); c && c->enabled()) return c;
    return nullptr;
}

// The nearest scroll view or scroll bar above the object, whichever comes first.
void DragTargetOf(GameObject* object, ScrollRect*& scroll, Scrollbar*& bar) {
    scroll = nullptr;
    bar = nullptr;
    for (GameObject* o = object; o; o = o->parent()) {
        if (auto* b = o->GetComponent<Scrollbar>(); b && b->enabled()) {
            bar = b;
            return;
        }
        if (auto* s = o->GetComponent<ScrollRect>(); s && s->enabled()) {
            scroll = s;
            return;
        }
    }
}

// The largest value wins: a button with hitPadding 10 beside a raycast graphic gives 10, and the
// graphic alone gives 0.
float TargetPadding(const UiNode& node) {
    if (!node.blocksRaycasts) return -1;
    float padding = -1;
    node.object->ForEachComponent<Button>([&](Button* b) {
        if (b->enabled()) padding = std::max(padding, b->hitPadding);
    });
    node.object->ForEachComponent<Graphic>([&](Graphic* g) {
        if (g->enabled() && g->raycastTarget) padding = std::max(padding, 0.0f);
    });
    return padding;  // below zero: not a raycast target
}

}  // namespace

// Drops the canvas's old entry before adding the new one, along with entries whose canvas is gone,
// so drawn_ keeps one serial per canvas.
void UiSystem::NoteRendered(const Canvas& canvas) {
    drawn_.erase(std::remove_if(drawn_.begin(), drawn_.end(),
                                [&](const Drawn& d) { return !d.canvas || d.canvas == &canvas; }),
                 drawn_.end());
    drawn_.push_back({Ref<Canvas>(const_cast<Canvas*>(&canvas)), ++serial_});
}

void UiSystem::AddCanvas(Canvas& canvas) {
    canvases_.emplace_back(&canvas);
}

std::vector<Canvas*> UiSystem::CanvasesNearFirst() {
    canvases_.erase(
        std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
        canvases_.end());
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        if (!c->isActiveAndEnabled()) continue;
        // A canvas below another one is reached by the walk of its root, so listing it here too
        // would test it twice.
        bool nested = false;
        for (GameObject* o = c->gameObject().parent(); o && !nested; o = o->parent())
            nested = o->GetComponent<Canvas>() != nullptr;
        if (!nested) roots.push_back(c);
    }
    auto serial = [&](Canvas* c) {
        for (auto& d : drawn_)
            if (d.canvas == c) return d.serial;
        return serial_ + 1;  // not drawn yet: it will be drawn after the others
    };
    // The smaller depth is nearer. At equal depth the later drawing wins: of serials 4 and 7, the
    // canvas with 7 is asked first.
    auto before = [&](Canvas* a, Canvas* b) {
        if (a->depth() != b->depth()) return a->depth() < b->depth();
        return serial(a) > serial(b);
    };
    // A stable insertion sort: a screen has a handful of canvases, and a library sort would be
    // one more instantiation in the browser's code.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && before(roots[j], roots[j - 1]); --j)
            std::swap(roots[j], roots[j - 1]);
    return roots;
}

GameObject* UiSystem::RaycastTop(Engine&, Vec2 screen) {
    for (Canvas* canvas : CanvasesNearFirst()) {
        GameObject* top = nullptr;
        UiWalker walker;
        walker.enter = [&](const UiNode& node) {
            const float padding = TargetPadding(node);
            // Nodes arrive in drawing order, so each match replaces the one it is drawn over and
            // the last match is the topmost.
            if (padding >= 0 && node.Contains(screen, padding)) top = node.object;
        };
        walker.Walk(*canvas);
        if (top) return top;
    }
    return nullptr;
}

bool UiSystem::BlocksPointer(Engine& engine, float x, float y) {
    GameObject* top = RaycastTop(engine, {x, y});
    if (!top) return false;
    const Button* button = FirstUp<Button>(top);
    return !(button && button->passesTouchToWorld);
}

void UiSystem::BeforeUpdate(Engine& engine) {
    const InputState& in = engine.input();
    if (in.pressed) {
        Cancel();
        // A press that arrives with several fingers down is a gesture, not a tap.
        if (in.fingers <= 1) Press(engine, in.position);
    }
    // The frame of the press is left out, as Press has just handled that position.
    if (tracking_ && in.held && !in.pressed) {
        if (in.fingers > 1) {
            Cancel();
        } else {
            Hold(engine, in.position);
        }
    }
    // Comes after the press step, so a press and release that arrive in the same frame still make
    // a click.
    if (tracking_ && in.released) Release(engine, in.position);
    if (in.wheel != 0 && !engine.PointTakenByOtherSystem(*this, in.position)) {
        ScrollRect* scroll = nullptr;
        Scrollbar* bar = nullptr;
        DragTargetOf(RaycastTop(engine, in.position), scroll, bar);
        if (!scroll && bar && bar->target) scroll = bar->target.get();
        if (scroll) scroll->Wheel(in.wheel);
    }
}

void UiSystem::Press(Engine& engine, Vec2 at) {
    // A screen that a client draws over the game takes the touch before any of our buttons.
    GameObject* hit = engine.PointTakenByOtherSystem(*this, at) ? nullptr : RaycastTop(engine, at);
    tracking_ = true;
    dragging_ = false;
    press_at_ = at;
    if (!hit) return;
    Button* button = FirstUp<Button>(hit);
    if (button && button->IsInteractable()) {
        pressed_ = button;
        button->pressed_ = true;
    }
    ScrollRect* scroll = nullptr;
    Scrollbar* bar = nullptr;
    DragTargetOf(hit, scroll, bar);
    scroll_ = scroll;
    if (bar) {
        // A scroll bar follows the finger at once; no click rides on it.
        scrollbar_ = bar;
        dragging_ = true;
        if (pressed_) pressed_->pressed_ = false;
        pressed_ = nullptr;
        bar->BeginDrag(at);
    }
}

void UiSystem::Hold(Engine& engine, Vec2 at) {
    if (Scrollbar* bar = scrollbar_.get()) {
        bar->Drag(at);
        return;
    }
    ScrollRect* scroll = scroll_.get();
    if (!dragging_ && scroll) {
        // Dividing by the canvas scale gives reference units: at scale 2, a move of 20 pixels is
        // 10 units and stays a press, while 26 pixels is 13 and starts a drag.
        const float moved =
            (at - press_at_).Length() / Canvas::ScaleFor(engine.platform().ScreenSize());
        if (moved > kDragThreshold) {
            dragging_ = true;
            // The button loses the press for good here, so sliding back onto it does not click.
            if (Button* b = pressed_.get()) b->pressed_ = false;
            pressed_ = nullptr;
            // Begins at the press point, and the Drag below follows in the same frame, so the view
            // is given the whole distance moved.
            scroll->BeginDrag(press_at_);
        }
    }
    if (dragging_ && scroll) {
        scroll->Drag(at);
        return;
    }
    // Sliding off the button shows it unpressed, and sliding back on presses it again.
    if (Button* b = pressed_.get()) b->pressed_ = FirstUp<Button>(RaycastTop(engine, at)) == b;
}

void UiSystem::Release(Engine& engine, Vec2 at) {
    if (dragging_) {
        if (ScrollRect* scroll = scroll_.get()) scroll->EndDrag();
    } else if (Button* b = pressed_.get()) {
        b->pressed_ = false;
        if (FirstUp<Button>(RaycastTop(engine, at)) == b) {
            pressed_ = nullptr;
            Cancel();
            // Click comes last, with the press state already cleared, so nothing here touches the
            // button after its handler has run.
            b->Click();
            return;
        }
    }
    Cancel();
}

void UiSystem::Cancel() {
    if (Button* b = pressed_.get()) b->pressed_ = false;
    // Release may have ended the drag already, so only a view that still reports dragging is told.
    if (dragging_)
        if (ScrollRect* scroll = scroll_.get(); scroll && scroll->dragging()) scroll->EndDrag();
    pressed_ = nullptr;
    scroll_ = nullptr;
    scrollbar_ = nullptr;
    dragging_ = false;
    tracking_ = false;
}

}  // namespace engine
