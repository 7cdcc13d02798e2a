#pragma once

#include "engine/component.h"
#include "engine/math.h"

// A short flash of a marker's picture towards a tint and back, counted in game time: the stroke's
// free end saying that the dot under the finger cannot be taken. Only the colour changes, so the
// marker's pulse and place are untouched.
class RefusalFlash final : public engine::Component {
  public:
    static constexpr double kSeconds = 0.3;

    engine::Color tint{1, 1, 1, 1};

    void Play();
    bool playing() const { return playing_; }

    void Update() override;

  private:
    void Apply(float strength);
    double started_ = 0;
    bool playing_ = false;
};
