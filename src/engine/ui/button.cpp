#include "engine/ui/button.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
            return false;
    return true;
}

void Button::Click() {
    if (!IsInteractable() || !onClick) return;
    // The handler may destroy this button; keep what it needs.
    const std::string k = key;
    auto handler = onClick;
    handler(k);
}

}  // namespace engine
