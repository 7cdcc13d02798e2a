#pragma once

#include "engine/component.h"

namespace engine {

// Clips this element's children (drawing and touches) to its rect's bounding box on screen.
class RectMask final : public Component {};

}  // namespace engine
