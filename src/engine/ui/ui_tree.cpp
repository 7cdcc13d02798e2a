/*
 * Lays out the elements of a canvas and maps points between their local space and the screen.
 * Nodes are built from the top down and not kept: CanvasNode makes the root, and ChildNode derives
 * each child from its parent's node. UiWalker does this for a whole subtree, ResolveNode only for
 * the chain above one object. Building a node also writes to components, since it sets the canvas
 * rect and syncs child rects.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

namespace {

template <class T>
T* Active(GameObject& object) {
    T* c = object.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

void ApplyGroup(GameObject& object, UiNode& node) {
    if (auto* group = Active<CanvasGroup>(object)) {
        node.alpha *= group->alpha;
        node.interactable = node.interactable && group->interactable;
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    }
}

// Keeps the x and y part of a column-major 4x4 matrix: m[0], m[1] and m[4], m[5] are the axes,
// m[12] and m[13] the offset.
UiMatrix LocalMatrixOf(const Transform& t) {
    const Mat4 m = t.LocalMatrix();
    UiMatrix r;
    r.a = m.m[0];
    r.b = m.m[1];
    r.c = m.m[4];
    r.d = m.m[5];
    r.tx = m.m[12];
    r.ty = m.m[13];
    return r;
}

// Climbs to the very top instead of stopping at the first canvas, so the outermost one wins. The
// path runs from the object upward; entries above the canvas are cut off, and without a canvas the
// whole chain stays.
Canvas* RootCanvasOf(GameObject& object, std::vector<GameObject*>& path) {
    Canvas* found = nullptr;
    size_t found_at = 0;
    for (GameObject* o = &object; o; o = o->parent()) {
        path.push_back(o);
        if (auto* c = o->GetComponent<Canvas>()) {
            found = c;
            found_at = path.size();
        }
    }
    if (found) path.resize(found_at);
    return found;
}

}  // namespace

// Canvas space has its origin at the screen centre with y up, while pixels run down from the top
// left. On a 720 by 1280 screen at scale 1, the canvas point (10, 20) lands at pixel (370, 620).
Vec2 UiNode::ToScreen(Vec2 local) const {
    const Vec2 p = matrix.Apply(local);
    return {screen.x / 2 + p.x * scale, screen.y / 2 - p.y * scale};
}

// Returns false and leaves local untouched when the map cannot be undone, as for an element scaled
// to zero; Contains then reports no hit.
bool UiNode::FromScreen(Vec2 point, Vec2& local) const {
    if (scale <= 0) return false;
    UiMatrix inverse;
    if (!matrix.Invert(inverse)) return false;
    local = inverse.Apply({(point.x - screen.x / 2) / scale, (screen.y / 2 - point.y) / scale});
    return true;
}

// All four corners are needed, because under rotation any of them can be the outermost.
Rect UiNode::Bounds(Rect local) const {
    const Vec2 corners[4] = {ToScreen({local.x, local.y}), ToScreen({local.x + local.w, local.y}),
                             ToScreen({local.x, local.y + local.h}),
                             ToScreen({local.x + local.w, local.y + local.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool UiNode::Contains(Vec2 point, float padding) const {
    // The clip is tested on the raw screen point, so padding cannot reach past a mask. The padding
    // itself is in local units and grows with the element's scale.
    if (clip && !clip->Contains(point)) return false;
    Vec2 local;
    if (!FromScreen(point, local)) return false;
    const Rect r = LocalRect();
    return local.x >= r.x - padding && local.x <= r.x + r.w + padding && local.y >= r.y - padding &&
           local.y <= r.y + r.h + padding;
}

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rects that do not overlap give a size of zero, never a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UiNode CanvasNode(Canvas& canvas) {
    UiNode node;
    node.object = &canvas.gameObject();
    node.screen = canvas.screen();
    node.scale = Canvas::ScaleFor(node.screen);
    node.size = Canvas::SizeFor(node.screen);
    if (auto* rect = node.object->GetComponent<RectTransform>()) {
        // The canvas rect is the screen: keep its component telling the truth.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = node.size;
        node.rect = rect;
    }
    ApplyGroup(*node.object, node);
    node.moving = node.object->MovingNow();
    return node;
}

UiNode ChildNode(GameObject& object, const UiNode& parent) {
    UiNode node;
    node.object = &object;
    node.screen = parent.screen;
    node.scale = parent.scale;
    node.alpha = parent.alpha;
    node.tint = parent.tint;
    node.interactable = parent.interactable;
    node.blocksRaycasts = parent.blocksRaycasts;
    node.moving = parent.moving || object.MovingNow();
    node.clip = parent.clip;
    node.rect = object.GetComponent<RectTransform>();
    if (node.rect) {
        RectTransform& r = *node.rect;
        // The grid runs before Sync and the size below, so a change it makes to the rect counts in
        // this same layout.
        if (auto* grid = Active<GridLayoutGroup>(object))
            grid->ArrangeWidth(parent.size.x * (r.anchorMax.x - r.anchorMin.x) + r.sizeDelta.x);
        r.Sync(parent.size, parent.pivot);
        // The anchors take a share of the parent and sizeDelta is added: a parent 720 wide with
        // anchors 0 to 1 and sizeDelta -40 gives 680. Equal anchors leave sizeDelta alone.
        node.size = {parent.size.x * (r.anchorMax.x - r.anchorMin.x) + r.sizeDelta.x,
                     parent.size.y * (r.anchorMax.y - r.anchorMin.y) + r.sizeDelta.y};
        node.pivot = r.pivot;
    } else {
        node.size = parent.size;
        node.pivot = parent.pivot;
    }
    node.matrix = parent.matrix * LocalMatrixOf(object.transform());
    ApplyGroup(object, node);
    if (auto* button = Active<Button>(object)) {
        if (!button->interactable) node.alpha *= button->disabledAlpha;
        if (button->pressed()) {
            const Rect lr = node.LocalRect();
            const Vec2 c = lr.Center();
            const float s = button->pressedScale;
            // Scales about the rect's centre, not its pivot. With s = 0.9 and the centre at x =
            // 50, tx is 5, so 50 maps to 45 + 5 = 50. Children inherit both the matrix and the
            // tint.
            UiMatrix about;
            about.a = about.d = s;
            about.tx = c.x * (1 - s);
            about.ty = c.y * (1 - s);
            node.matrix = node.matrix * about;
            node.tint *= button->pressedTint;
        }
    }
    return node;
}

void UiWalker::Walk(Canvas& canvas) {
    const UiNode root = CanvasNode(canvas);
    if (enter) enter(root);
    UiNode inner = root;
    if (Active<RectMask>(*root.object)) inner.clip = root.Bounds();
    for (size_t i = 0; i < root.object->children().size(); ++i)
        Visit(*root.object->children()[i], inner, canvas);
    if (leave) leave(root);
}

void UiWalker::Visit(GameObject& object, const UiNode& parent, Canvas& canvas) {
    if (!object.activeSelf() || object.destroyed()) return;
    const UiNode node = ChildNode(object, parent);
    if (enter) enter(node);
    // The mask narrows only the copy handed to the children; the node itself keeps the clip from
    // above.
    UiNode inner = node;
    if (Active<RectMask>(object))
        inner.clip = node.clip ? Intersect(*node.clip, node.Bounds()) : node.Bounds();
    // Index loop: a hook may add children while we walk.
    for (size_t i = 0; i < object.children().size(); ++i)
        Visit(*object.children()[i], inner, canvas);
    if (leave) leave(node);
}

UiNode ResolveNode(GameObject& object) {
    std::vector<GameObject*> path;
    Canvas* canvas = RootCanvasOf(object, path);
    UiNode node;
    if (canvas) {
        node = CanvasNode(*canvas);
    } else {
        // Not under a canvas yet: lay it out as if its root were one.
        node.object = path.back();
        node.screen = object.engine().platform().ScreenSize();
        node.scale = Canvas::ScaleFor(node.screen);
        node.size = Canvas::SizeFor(node.screen);
        node.rect = node.object->GetComponent<RectTransform>();
    }
    // The last path entry is already the node, so the loop starts one below it: a path of three
    // visits 1, then 0, and a path of one visits nothing.
    for (size_t i = path.size() - 1; i-- > 0;) {
        UiNode child = ChildNode(*path[i], node);
        // Here path[i + 1] is the parent. Its mask goes on after ChildNode, which has copied the
        // parent's own clip.
        if (Active<RectMask>(*path[i + 1]))
            child.clip = node.clip ? Intersect(*node.clip, node.Bounds()) : node.Bounds();
        node = child;
    }
    return node;
}

}  // namespace engine
