#pragma once

#include "engine/component.h"

// The gentle breathing of a marker on the board: its object's scale and its picture's opacity
// follow the art's pulse, counted in game time from the moment the marker appears.
class PulsingMarker : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

  private:
    void Apply();
    double born_ = 0;
};
