/*
 * Keeps an element's placement in two forms, the transform's localPosition and the anchored
 * offset, and answers size and hit queries through the resolved UI node. Sync reconciles the two:
 * a localPosition changed from outside becomes the new offset, otherwise the offset is written
 * back for the parent's current size. The setters store an offset and clear synced_, so the next
 * Sync writes it instead of reading the transform.
 */
#include "engine/ui/rect_transform.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree.h"

namespace engine {

// The pivot's share of the anchor span, measured from the parent's pivot. In a 200x100 parent with
// a centred pivot, both anchors at {1, 1} give (100, 50); anchors from {0, 0} to {1, 1} with a
// centred pivot give (0, 0).
Vec2 RectTransform::AnchorReference(Vec2 parent_size, Vec2 parent_pivot) const {
    const Vec2 min{-parent_pivot.x * parent_size.x, -parent_pivot.y * parent_size.y};
    const Vec2 a0{min.x + anchorMin.x * parent_size.x, min.y + anchorMin.y * parent_size.y};
    const Vec2 span{(anchorMax.x - anchorMin.x) * parent_size.x,
                    (anchorMax.y - anchorMin.y) * parent_size.y};
    return {a0.x + span.x * pivot.x, a0.y + span.y * pivot.y};
}

void RectTransform::Sync(Vec2 parent_size, Vec2 parent_pivot) {
    Vec3& local = transform().localPosition;
    const Vec2 ref = AnchorReference(parent_size, parent_pivot);
    const Vec2 now = local.xy();
    // On the first pass an offset given by a setter wins; without one, the object's existing
    // localPosition is adopted.
    if (!synced_) {
        if (!anchored_set_) anchored_ = now - ref;
        synced_ = true;
    } else if (!(now == written_)) {
        // Someone (a tween, game code) moved the object: that is the new placement.
        anchored_ = now - ref;
    }
    local.x = ref.x + anchored_.x;
    local.y = ref.y + anchored_.y;
    // Read back from the transform, so the exact comparison at the next call detects an outside
    // write and not rounding.
    written_ = local.xy();
}

bool RectTransform::ParentGeometry(Vec2& size, Vec2& parent_pivot) {
    GameObject* parent = gameObject().parent();
    if (!parent) return false;
    const UiNode node = ResolveNode(*parent);
    size = node.size;
    parent_pivot = node.pivot;
    return true;
}

Vec2 RectTransform::anchoredPosition() {
    Vec2 size, parent_pivot;
    if (ParentGeometry(size, parent_pivot))
        Sync(size, parent_pivot);
    else if (!anchored_set_)
        anchored_ = transform().localPosition.xy();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    anchored_ = position;
    anchored_set_ = true;
    Vec2 size, parent_pivot;
    if (ParentGeometry(size, parent_pivot)) {
        // Without this, a localPosition moved since the last sync would replace the offset just
        // stored.
        synced_ = false;
        Sync(size, parent_pivot);
    } else {
        // A root: there is no parent rect, so the placement waits for the first layout.
        synced_ = false;
    }
}

void RectTransform::SetLayoutPosition(Vec2 position) {
    // Even an equal offset must be applied again if something moved the object meanwhile, hence
    // the check against written_.
    if (anchored_set_ && anchored_ == position && synced_ &&
        transform().localPosition.xy() == written_)
        return;
    anchored_ = position;
    anchored_set_ = true;
    synced_ = false;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Insets shrink the anchor span, and half their difference shifts the centre. In a parent 200
    // wide, left 10 and right 30 give width 160 at offset -10, so the edges lie at -90 and 70.
    sizeDelta = {-(left + right), -(bottom + top)};
    SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
}

void RectTransform::Place(Vec2 anchor, Vec2 size_, Vec2 position) {
    // Sharing one point makes a zero offset touch the parent's edge: {1, 1} puts the top right
    // corners together.
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size_;
    SetAnchoredPosition(position);
}

Vec2 RectTransform::size() {
    return ResolveNode(gameObject()).size;
}

Rect RectTransform::localRect() {
    return ResolveNode(gameObject()).LocalRect();
}

Rect RectTransform::ScreenRect() {
    return ResolveNode(gameObject()).Bounds();
}

Vec2 RectTransform::ScreenCenter() {
    const UiNode node = ResolveNode(gameObject());
    return node.ToScreen(node.LocalRect().Center());
}

bool RectTransform::ContainsScreenPoint(Vec2 screen, float padding) {
    return ResolveNode(gameObject()).Contains(screen, padding);
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) {
    return ResolveNode(gameObject()).FromScreen(screen, local);
}

Canvas* RectTransform::canvas() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

GameObject* CreateUiObject(const std::string& name, GameObject* parent) {
    Engine& engine = parent ? parent->engine() : Engine::Current();
    GameObject* object = engine.CreateObject(name, parent);
    object->AddComponent<RectTransform>();
    return object;
}

RectTransform& RectOf(GameObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    return *object.AddComponent<RectTransform>();
}

}  // namespace engine
