#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/tween_components.h"
#include "engine/ui/picture.h"

// The level-complete popup: shows the stars of the solve and leads on to the next level, a
// replay or the dashboard once its closing animation is over.
class WinUI final : public engine::Component {
  public:
    static constexpr double kLockSeconds = 1;
    static constexpr double kTweenSeconds = 0.4;
    static constexpr double kRemoveAfter = 0.3;  // before the tweens end

    // Set by the template.
    engine::Ref<engine::GameObject> bg;                   // the panel the closing tweens turn
    std::vector<engine::ImagePtr> Number;                 // entry s - 1 for s stars
    std::vector<engine::ImagePtr> Stars_sprite;           // 0: not earned, 1: earned
    std::vector<engine::Ref<engine::Picture>> Stars_img;  // lit from two and three stars
    engine::Ref<engine::Picture> NumberImg;
    engine::Ref<engine::GameObject> starGlow;  // behind the middle star; shown once it is earned
    engine::Ref<engine::TweenPosition> backLbl;
    engine::Ref<engine::TweenPosition> backTitle;

    bool isTap = false;
    bool isRefresh = false;
    bool isBack = false;
    bool isReplay = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnWinUIButtonClick(std::string str);
    bool closing() const { return closing_; }

  private:
    engine::Routine OpenPopup();
    engine::Routine EndAnimation();
    void ShowStars(int stars);
    bool closing_ = false;
};
