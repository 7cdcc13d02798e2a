#pragma once

#include <string>

#include "engine/component.h"
#include "engine/template.h"

// The dashboard's main menu.
class DashboardUI : public engine::Component {
  public:
    static constexpr double kRemoveAfter = 0.2;

    void OnMenuButtonClick(std::string str);
    bool leaving() const { return leaving_; }

  private:
    // Places the screen under the dashboard's interface root and removes this menu a little later.
    void OpenScreen(const engine::Template& screen);
    engine::Routine RemoveMenu();
    bool leaving_ = false;
};
