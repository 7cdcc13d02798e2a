#pragma once

#include <string>

#include "screens/popups/help_popup.h"

// The key popup over the board: the whole solution, dot by dot, for 3 stars, or the store.
class KeyUI final : public HelpPopup {
  public:
    static constexpr int kPrice = 3;

    bool isKey = false;
    bool isStore = false;
    bool isNotEnough = false;

    void OnKeyUIButtonClick(std::string str);

  private:
    void FollowUp() override;
};
