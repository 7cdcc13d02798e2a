#pragma once

#include "engine/component.h"
#include "engine/math.h"

// Turns its object about the vertical axis at 100 degrees per second.
class Rotate : public engine::Component {
  public:
    static constexpr float kDegreesPerSecond = 100;

    void Start() override;
    void Update() override;

  private:
    engine::Vec3 angle;
};
