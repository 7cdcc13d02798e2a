#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// The dashboard scene's controller: the star counter, the menu's parent and the flying star.
class DashboardScript : public engine::Component {
  public:
    static engine::Ref<DashboardScript> Inst;
    static constexpr double kBonusDelay = 1;  // real seconds before the daily star sets off

    engine::Ref<engine::RectTransform> uiParent;  // menu, screens, alerts and flying stars
    engine::Ref<engine::RectTransform> _left;     // where a flying star starts
    engine::Ref<engine::RectTransform> _star;     // the counter's star, where it lands
    engine::Ref<engine::Text> starTxt;
    engine::Ref<engine::GameObject> counterLayer;  // the counter, inside uiParent

    void Awake() override;
    void Start() override;

    void setStarNumber();
    // Only animates: the caller changes the balance itself.
    void GenerateStarObj();
    void openPromotedGame();
    // Places the menu or a screen under uiParent, beneath the star counter.
    engine::GameObject* PlaceScreen(const engine::Template& screen);

  private:
    engine::Routine StartDashboard();
};
