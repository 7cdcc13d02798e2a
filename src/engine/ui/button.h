#pragma once

#include <functional>
#include <string>

#include "engine/component.h"

namespace engine {

// Calls onClick with its key when the pointer goes down and comes up on it. Its touch target is
// its whole rect (plus hitPadding), whatever its graphics cover. While held it shrinks slightly
// and darkens; when not interactable it is drawn faded.
class Button final : public Component {
  public:
    std::string key;
    bool interactable = true;
    std::function<void(const std::string&)> onClick;

    // Also lets the world behind see a touch on it (a button beside a play field, where a drag
    // that began on the field carries on across the button).
    bool passesTouchToWorld = false;

    float hitPadding = 0;        // reference units added around the rect
    float pressedScale = 0.94f;  // visual feedback while held
    float pressedTint = 0.85f;
    float disabledAlpha = 0.5f;

    bool pressed() const { return pressed_; }
    // Interactable and not inside a canvas group that is locked.
    bool IsInteractable() const;
    // Calls onClick when interactable, as a tap would.
    void Click();

  private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace engine
