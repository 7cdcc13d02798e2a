#pragma once

#include "engine/component.h"

// The gentle breathing of a marker on the board: its object's scale and its picture's opacity
// follow the art's pulse, counted in game time from the moment the marker appears. It moves in
// kPhases steps a period, so a breathing marker is a few pictures drawn once and then found
// again, and the loop wakes only when the next step is due.
class PulsingMarker final : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

    static constexpr int kPhases = 40;

  private:
    void Apply();
    double born_ = 0;
};
