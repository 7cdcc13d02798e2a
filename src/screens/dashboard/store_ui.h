#pragma once

#include <string>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/template.h"

// The store: a rewarded video for a star, and the way to the publisher's other games. Opened on
// the dashboard and, from the key popup, over the board.
class StoreUI final : public engine::Component {
  public:
    static constexpr double kHideWait = 0.3;

    // The more-games page, opened over the store.
    engine::Template moreGamesPrefeb;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnStoreBtnClick(std::string str);
    void OpenMoreGames();
    bool hiding() const { return hiding_; }

  private:
    engine::Routine EndAnimation();
    bool MoreGamesOpen() const;
    engine::Ref<engine::Animator> _fadeOut;
    bool hiding_ = false;
};
