/*
 * Turns a picture or a panel into one draw command in screen pixels, with the state's tint and
 * alpha already multiplied into its colours.
 */
#include <algorithm>

#include "engine/ui/panel.h"
#include "engine/ui/picture.h"

namespace engine {

void Picture::Draw(const UiDrawState& state) {
    Rect r = state.rect();
    if (!sprite) {
        // No sprite: a plain tinted rectangle, as an empty picture element shows.
        state.Emit(DrawCommand::RoundRect(r, 0, state.Apply(color)));
        return;
    }
    // Fits the sprite inside the rect and centres it: 200x100 in a 100x100 rect gives 100x50,
    // moved 25 down.
    if (preserveAspect && !sprite->Empty() && r.w > 0 && r.h > 0) {
        const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        const float w = std::min(r.w, r.h * aspect), h = w / aspect;
        r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
    }
    state.Emit(DrawCommand::Image(sprite, r, state.Apply(color), state.rotation));
}

void Panel::Draw(const UiDrawState& state) {
    const Rect r = state.rect();
    // Capped at half the shorter side, so corners cannot overlap: a 40x20 rect stops at 10.
    const float corner = std::min(cornerRadius * state.pixelsPerUnit, std::min(r.w, r.h) / 2);
    state.Emit(DrawCommand::RoundRect(r, corner, state.Apply(color), state.Apply(outline),
                                      outlineWidth * state.pixelsPerUnit));
}

}  // namespace engine
