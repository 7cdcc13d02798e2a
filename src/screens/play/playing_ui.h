#pragma once

#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// The play scene's display over the board: level number, clock, star counter and the bottom
// buttons. Popups shown during play stand on its object; its canvas comes near while they do.
class PlayingUI : public engine::Component {
  public:
    static engine::Ref<PlayingUI> Inst;

    static constexpr float kNearDistance = 1;
    static constexpr float kFarDistance = 20;

    // Set by the scene.
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::GameObject> clearLevels;  // the all-levels-cleared panel
    engine::Ref<engine::RectTransform> _start;    // where a flying star starts
    engine::Ref<engine::RectTransform> _end;      // the counter's star, where it lands
    engine::Ref<engine::Text> Star;               // the star counter

    void Awake() override;

    void setStarNumber();
    // Only animates: the caller changes the balance itself.
    void GenerateStarObj();
    void SetCanvasDistance(bool isnear);
    void OnPlayingOptionsClick(std::string str);
};
