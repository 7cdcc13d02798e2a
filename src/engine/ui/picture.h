#pragma once

#include "engine/image.h"
#include "engine/ui/graphic.h"

namespace engine {

// A sprite stretched over its rect (or fitted inside it), tinted by color. The engine's Image
// is the pixel buffer, so the UI element is called Picture.
class Picture final : public Graphic {
  public:
    ImagePtr sprite;
    bool preserveAspect = false;

    void SetSprite(ImagePtr image) { sprite = std::move(image); }
    void Draw(const UiDrawState& state) override;
};

}  // namespace engine
