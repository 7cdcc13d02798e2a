#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/picture.h"

// The splash's first frame is its background alone (its content is still faded out), so that
// frame does not wait for the icon and the spinner still being drawn: they go to the splash's
// pictures and to the game state (for the share icon) in the first frame that finds them made,
// and in the second at the latest, which waits for them. Lives on the game state's object, so
// a start straight into a level hands the icon over as well.
class SplashArtHandover final : public engine::Component {
  public:
    engine::Ref<engine::Picture> icon, spinner;  // shown only once they have their sprites

    void Update() override;

  private:
    bool first_frame_ = true;
};
