#pragma once

#include <string>

#include "engine/component.h"
#include "engine/template.h"

// The dashboard's main menu.
class DashboardUI final : public engine::Component {
  public:
    static constexpr double kRemoveAfter = 0.2;

    void OnMenuButtonClick(std::string str);
    // The bottom bar: "share", "rate", "facebook", "whatsapp".
    void OnBottomButtonClick(std::string str);
    // The general share sheet with the share text, the subject and the game's icon.
    void shareNative();
    bool leaving() const { return leaving_; }

  private:
    // Places the screen under the dashboard's interface root and removes this menu a little later.
    void OpenScreen(const engine::Template& screen);
    engine::Routine RemoveMenu();
    // Aims the share at the first app that can take it, else opens the general share sheet.
    void ShareToApp(const char* firstChoice, const char* secondChoice);
    bool leaving_ = false;
};
