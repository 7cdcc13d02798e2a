#pragma once

#include "engine/ui/graphic.h"

namespace engine {

// A filled rounded rectangle over the element's rect; also the usual touch blocker of a popup.
class Panel final : public Graphic {
  public:
    float cornerRadius = 0;  // reference units
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;  // reference units

    void Draw(const UiDrawState& state) override;
};

}  // namespace engine
