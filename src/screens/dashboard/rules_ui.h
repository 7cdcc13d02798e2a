#pragma once

#include <string>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/ref.h"

// The rules screen: how to play, a way back and a button that starts play.
class RulesUI final : public engine::Component {
  public:
    static constexpr double kHideWait = 0.2;

    void Awake() override;
    void Update() override;

    void OnRulesBtnClick(std::string str);
    engine::Routine HideAnimation();
    bool hiding() const { return hiding_; }

  private:
    engine::Ref<engine::Animator> _fadeOut;
    bool hiding_ = false;
};
