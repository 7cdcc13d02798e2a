#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/rect_transform.h"

// Spins a loading image by a fixed angle every frame while its object is shown.
class Preloader : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> _rectLoader;
    float Val = -6;  // degrees per frame, about the image's forward axis

    void Update() override;
};
