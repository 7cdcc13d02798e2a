#pragma once

#include <array>
#include <string>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/ui/picture.h"

// The settings screen: the sound-effects, music and (where the device has it) vibration
// switches. Each row's icon shows its switch's state too.
class SettinUI final : public engine::Component {
  public:
    static constexpr double kHideWait = 0.2;
    static constexpr int kVibrationTap = 20;  // milliseconds

    engine::Ref<engine::Picture> soundOnOff;
    engine::Ref<engine::Picture> musicOnOff;
    std::array<engine::ImagePtr, 2> sounds;       // 0: on, 1: off
    engine::Ref<engine::Picture> vibrationOnOff;  // empty where the device cannot vibrate
    engine::Ref<engine::Picture> soundIcon;
    engine::Ref<engine::Picture> musicIcon;
    std::array<engine::ImagePtr, 2> soundIcons;  // 0: on, 1: off
    std::array<engine::ImagePtr, 2> musicIcons;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnSettingBtnClick(std::string str);
    engine::Routine HideAnimation();
    bool hiding() const { return hiding_; }

  private:
    void ShowSwitch(const engine::Ref<engine::Picture>& picture, bool on);
    void ShowIcon(const engine::Ref<engine::Picture>& picture,
                  const std::array<engine::ImagePtr, 2>& icons, bool on);
    engine::Ref<engine::Animator> _fadeOut;
    bool hiding_ = false;
};
