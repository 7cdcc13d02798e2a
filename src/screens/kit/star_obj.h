#pragma once

#include "engine/component.h"
#include "engine/math.h"

// A star that flies to the star counter in 2 seconds, refreshes it on landing and goes.
class StarObj : public engine::Component {
  public:
    static constexpr double kFlightSeconds = 2;

    engine::Vec3 _start;  // local positions under the parent it was created in
    engine::Vec3 _end;

    void Init();

  private:
    void Land();
};
