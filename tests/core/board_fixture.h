#pragma once

#include <string>

#include "support/game_fixture.h"

namespace test {

// The game fixture with one level open on the play scene, where a name means a dot.
class BoardFixture : public GameFixture {
  public:
    engine::Vec2 ScreenOf(const std::string& dot) { return ScreenOfDot(dot); }
};

}  // namespace test
