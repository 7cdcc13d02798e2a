#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "screens/dashboard/more_games_list.h"
#include "screens/dashboard/page_bar.h"

// The publisher's other games, a page at a time, moved by a scroll bar and two arrows; each
// entry opens that game's store page.
class MoreGames final : public engine::Component {
  public:
    static constexpr double kScrollSeconds = 0.2;
    static constexpr double kTweenSeconds = 0.3;
    static constexpr double kRemoveAfter = 0.3;

    // Set by the template.
    engine::Ref<PageBar> sb;
    std::array<engine::Ref<engine::Button>, 2> Btns;  // 0: "back" arrow, 1: "next" arrow
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::GameObject> hiddenEntry;  // hidden when the page is created
    std::vector<MoreGameEntry> entries;

    float noOfPage = 3;
    float page = 0;
    float lastPage = 2;  // the page whose scroll target is `value`
    float value = 1;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnMoreGameBtnClick(std::string str);
    void OnArrowBtnClick(std::string str);
    void moveRuleScreen(float newVal);
    bool closing() const { return closing_; }

  private:
    void ScrollTo(float target);
    engine::Routine EndAnimation();
    bool closing_ = false;
};
