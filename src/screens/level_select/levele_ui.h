#pragma once

#include <string>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/template.h"
#include "engine/ui/rect_transform.h"

// The level-select screen: a grid of level cells that fills in one cell at a time.
class LeveleUI : public engine::Component {
  public:
    static engine::Ref<LeveleUI> Inst;
    static constexpr double kCellInterval = 0.05;
    static constexpr double kHideWait = 0.3;
    static constexpr double kPlayWait = 0.3;

    engine::Template prefeb;  // one cell
    engine::Ref<engine::RectTransform> contentParent;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnbackButtonClick();
    void OnLevelButtonClick(int level);
    engine::Routine HideAnimation();
    engine::Routine PlayAnimations();

    bool hiding() const { return hiding_; }

  private:
    engine::Routine BuildGrid();
    engine::Ref<engine::Animator> _fadeOut;
    bool hiding_ = false;
    bool leaving_ = false;
};
