#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/rect_transform.h"

// A star that flies to a star counter in 2 seconds, refreshes it on landing and goes.
class StarObj final : public engine::Component {
  public:
    static constexpr double kFlightSeconds = 2;

    engine::Vec3 _start;  // local positions under the parent it was created in
    engine::Vec3 _end;
    std::function<void()> landed;  // refreshes the counter it flies to

    void Init();

  private:
    void Land();
};

// Sends the game state's flying star (`starObj`) from `from` to `to`, both laid out under
// `parent`, calling `landed` when it lands: the one spawner of the dashboard and the in-play
// display. Either end may be absent.
void SpawnFlyingStar(engine::GameObject& parent, engine::RectTransform* from,
                     engine::RectTransform* to, std::function<void()> landed);
