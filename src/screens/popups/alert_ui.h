#pragma once

#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

// A message box with a title, a message and an "ok" button.
class AlertUI final : public engine::Component {
  public:
    engine::Ref<engine::GameObject> bg;  // the panel the closing tweens move
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> SubText;

    void OnEnable() override;
    void OnDisable() override;

    void OnAlertOptionClick(std::string str);
    bool closing() const { return closing_; }

  private:
    engine::Routine EndAnimation();
    bool closing_ = false;
};
