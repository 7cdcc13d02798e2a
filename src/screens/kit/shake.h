#pragma once

#include "engine/component.h"
#include "engine/math.h"

// A short side-to-side shake of a UI element, counted in real time: how a control says that the
// tap was seen but cannot be taken.
class Shake : public engine::Component {
  public:
    static constexpr double kSeconds = 0.35;
    static constexpr float kAmplitude = 9;  // reference units
    static constexpr float kWaves = 3.5f;   // swings over the whole shake

    // Starts again from the rest position when already shaking.
    void Play();
    bool playing() const { return playing_; }

    void Update() override;

  private:
    engine::Vec2 rest_;
    double started_ = 0;
    bool playing_ = false;
};
