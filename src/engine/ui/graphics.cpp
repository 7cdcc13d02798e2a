#include <algorithm>

#include "engine/ui/panel.h"
#include "engine/ui/picture.h"

namespace engine {

void Picture::Draw(const UiDrawState& state) {
    DrawCommand cmd;
    Rect r = state.rect();
    if (!sprite) {
        // No sprite: a plain tinted rectangle, as an empty picture element shows.
        cmd.kind = DrawCommand::Kind::RoundRect;
        cmd.rect = r;
        cmd.color = state.Apply(color);
        state.Emit(std::move(cmd));
        return;
    }
    if (preserveAspect && !sprite->Empty() && r.w > 0 && r.h > 0) {
        const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        const float w = std::min(r.w, r.h * aspect), h = w / aspect;
        r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
    }
    cmd.kind = DrawCommand::Kind::Image;
    cmd.rect = r;
    cmd.rotation = state.rotation;
    cmd.image = sprite;
    cmd.color = state.Apply(color);
    state.Emit(std::move(cmd));
}

void Panel::Draw(const UiDrawState& state) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::RoundRect;
    cmd.rect = state.rect();
    cmd.corner = std::min(cornerRadius * state.pixelsPerUnit, std::min(cmd.rect.w, cmd.rect.h) / 2);
    cmd.color = state.Apply(color);
    cmd.outline = state.Apply(outline);
    cmd.outline_width = outlineWidth * state.pixelsPerUnit;
    state.Emit(std::move(cmd));
}

}  // namespace engine
