#pragma once

#include <string>

#include "screens/popups/help_popup.h"

// The hint popup over the board: a hint (the start dot marked) for 1 star, or a rewarded video
// that earns one.
class HintUI final : public HelpPopup {
  public:
    static constexpr int kPrice = 1;

    bool isHint = false;
    bool isNotEnough = false;
    bool isWatchNotAvail = false;

    void OnHintUIButtonClick(std::string str);

  private:
    void FollowUp() override;
};
