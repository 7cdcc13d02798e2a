/*
 * Draws a canvas's object tree and converts between reference units and screen pixels. Render
 * walks the tree from the outermost canvas: on entering a node it draws the enabled graphics, then
 * pushes a clip if the node has a mask, and on leaving it pops that clip. DrawStateOf turns a
 * node's matrix and inherited look into the values its graphics draw with.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/renderable.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {
constexpr float kOverlayDepth = -100000;
constexpr float kDeg = 180.0f / 3.14159265358979f;

UiDrawState DrawStateOf(const UiNode& node, RenderContext& context, float depth) {
    UiDrawState s;
    s.context = &context;
    s.depth = depth;
    s.alpha = node.alpha;
    s.tint = node.tint;
    const Rect local = node.LocalRect();
    s.localSize = {local.w, local.h};
    s.center = node.ToScreen(local.Center());
    // The lengths of the transformed x and y axes are the scales along them, whatever the
    // rotation.
    const float lx = std::hypot(node.matrix.a, node.matrix.b);
    const float ly = std::hypot(node.matrix.c, node.matrix.d);
    s.size = {local.w * lx * node.scale, local.h * ly * node.scale};
    s.pixelsPerUnit = node.scale * std::min(lx, ly);
    // A mirrored element (turned past 90 degrees about y) is not rotated on screen.
    const float ax = node.matrix.Determinant() < 0 ? -node.matrix.a : node.matrix.a;
    // Both parts change sign together: a = -1, b = 0 with a negative determinant gives 0 degrees,
    // not 180.
    const float bx = node.matrix.Determinant() < 0 ? -node.matrix.b : node.matrix.b;
    s.rotation = lx > 0 ? -std::atan2(bx, ax) * kDeg : 0;
    s.source = &node.object->name();
    s.moving = node.moving;
    return s;
}
}  // namespace

void UiDrawState::Emit(DrawCommand command) const {
    // A source the graphic set itself is kept.
    if (command.source.empty() && source) command.source = *source;
    command.passing = moving;
    context->Emit(std::move(command), depth);
}

float Canvas::ScaleFor(Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return 1;
    // The smaller ratio makes the whole reference area fit: a screen 2 times as wide and 3 times
    // as high gives 2.
    return std::min(screen.x / kReference.x, screen.y / kReference.y);
}

Vec2 Canvas::SizeFor(Vec2 screen) {
    const float s = ScaleFor(screen);
    if (screen.x <= 0 || screen.y <= 0) return kReference;
    return {screen.x / s, screen.y / s};
}

Vec2 Canvas::screen() const {
    return engine().platform().ScreenSize();
}

float Canvas::scale() const {
    return ScaleFor(screen());
}

Vec2 Canvas::size() const {
    return SizeFor(screen());
}

float Canvas::depth() const {
    // A higher sorting order gives a smaller depth: order 5 gives -100005.
    if (renderMode == CanvasRenderMode::Overlay) return kOverlayDepth - sortingOrder;
    return planeDistance;
}

Vec2 Canvas::ToScreen(Vec2 reference) const {
    const Vec2 sc = screen();
    const float s = ScaleFor(sc);
    // Reference units start at the screen centre with y up, while screen y runs down. On 800 x 600
    // at scale 2, (10, 20) becomes (420, 260).
    return {sc.x / 2 + reference.x * s, sc.y / 2 - reference.y * s};
}

Vec2 Canvas::FromScreen(Vec2 p) const {
    const Vec2 sc = screen();
    const float s = ScaleFor(sc);
    return {(p.x - sc.x / 2) / s, (sc.y / 2 - p.y) / s};
}

void Canvas::Awake() {
    engine().ui().AddCanvas(*this);
}

void Canvas::Render(RenderContext& context) {
    // A canvas inside another one is drawn as part of the outer tree.
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return;
    engine().ui().NoteRendered(*this);
    const float d = depth();
    UiWalker walker;
    walker.enter = [&](const UiNode& node) {
        if (node.alpha > 0.001f && node.size.x * node.size.y != 0) {
            const UiDrawState state = DrawStateOf(node, context, d);
            if (state.size.x >= 0.01f && state.size.y >= 0.01f) {
                node.object->ForEachComponent<Graphic>([&](Graphic* g) {
                    if (g->enabled()) g->Draw(state);
                });
            }
        }
        // Outside the visibility test above, because leave pops for every enabled mask, even on a
        // node that drew nothing.
        if (auto* mask = node.object->GetComponent<RectMask>(); mask && mask->enabled()) {
            DrawCommand clip = DrawCommand::ClipPush(
                node.clip ? Intersect(*node.clip, node.Bounds()) : node.Bounds());
            clip.source = node.object->name();
            context.Emit(std::move(clip), d);
        }
    };
    walker.leave = [&](const UiNode& node) {
        // Must match the condition in enter, or pushes and pops no longer pair up.
        if (auto* mask = node.object->GetComponent<RectMask>(); mask && mask->enabled()) {
            DrawCommand pop = DrawCommand::ClipPop();
            pop.source = node.object->name();
            context.Emit(std::move(pop), d);
        }
    };
    walker.Walk(*this);
}

}  // namespace engine
