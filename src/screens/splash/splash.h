#pragma once

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "screens/splash/late_assets.h"

// The first scene's controller: a short pause, the splash animation, sign-in, then the dashboard.
class Splash final : public engine::Component {
  public:
    engine::Ref<engine::Animator> splashAnim;  // disabled in the scene until the pause is over
    engine::Ref<engine::Animator> intro;       // the content's fade-in, played from frame one
    // The splash leaves only once the rest of the assets has been handed over.
    engine::Ref<LateAssets> lateAssets;
    // Level designers open a level straight from the command line: set, this 0-based level is
    // opened as soon as the game state has started, without the animation.
    int directLevel = -1;

    void Start() override;
    // Called by the splash animation's end event.
    void gameLoadded();

  private:
    engine::Routine StartSplash();
    engine::Routine LoadDashboard();
    void OpenDirectLevel();
};
