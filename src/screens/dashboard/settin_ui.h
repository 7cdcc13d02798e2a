#pragma once

#include <array>
#include <string>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/ui/picture.h"

// The settings screen: the sound-effects and music switches.
class SettinUI : public engine::Component {
  public:
    static constexpr double kHideWait = 0.2;

    engine::Ref<engine::Picture> soundOnOff;
    engine::Ref<engine::Picture> musicOnOff;
    std::array<engine::ImagePtr, 2> sounds;  // 0: on, 1: off

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnSettingBtnClick(std::string str);
    engine::Routine HideAnimation();
    bool hiding() const { return hiding_; }

  private:
    void ShowSwitch(const engine::Ref<engine::Picture>& picture, bool on);
    engine::Ref<engine::Animator> _fadeOut;
    bool hiding_ = false;
};
