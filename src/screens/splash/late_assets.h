#pragma once

#include <functional>

#include "art/assets.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/ref.h"

// Carries the assets made after the first frame to the game state once the whole set is made:
// the music (started if it plays from the start), the click and the level numbers. Until then
// it asks for a slice of the rest each frame, where the page has no threads to make it.
class LateAssets final : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> music, click;
    // Makes more of the rest for at most the given seconds; true once all is made.
    std::function<bool(double)> advance = art::AdvanceAssets;
    // A slice short enough that a frame made beside it stays smooth.
    static constexpr double kSliceSeconds = 0.004;

    bool ready() const { return ready_; }
    void Update() override;

  private:
    void HandOver(const art::Assets& assets);

    bool ready_ = false;
    bool first_frame_ = true;
};
