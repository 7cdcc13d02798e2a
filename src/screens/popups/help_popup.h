#pragma once

#include <tuple>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

// What the hint and key popups share: the canvas brought near while shown, the one-second tap
// lock, the closing turn of the panel and the follow-up steps once it is gone.
class HelpPopup : public engine::Component {
  public:
    using LookupBases = std::tuple<HelpPopup>;
    static constexpr double kLockSeconds = 1;
    static constexpr double kTweenSeconds = 0.3;
    static constexpr double kRemoveAfter = 0.3;

    engine::Ref<engine::GameObject> bg;  // the panel the closing tweens turn
    bool isTap = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool closing() const { return closing_; }

  protected:
    // Taps are ignored while locked and, so nothing is paid twice, once closing has begun.
    bool TakesTaps() const { return !isTap && !closing_; }
    void Close();
    // Redraws both star counters from the balance, whichever scene shows them.
    static void RefreshStars();
    // Runs right after the popup's removal is requested.
    virtual void FollowUp() = 0;

  private:
    engine::Routine OpenPopup();
    engine::Routine EndAnimation();
    bool closing_ = false;
};
