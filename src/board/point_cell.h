#pragma once

#include "engine/component.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/renderers.h"

// One dot of the board. It swaps its own renderer's picture when selected, so the other dots
// keep their look.
class PointCell final : public engine::Component {
  public:
    engine::Ref<engine::SpriteRenderer> _mesh;
    engine::ImagePtr _selected;

    // Selected look and the click sound; selecting again plays the sound again.
    void SetSelected();
};
