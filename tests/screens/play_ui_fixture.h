#pragma once

#include <string>

#include "support/game_fixture.h"

namespace test {

// The game fixture for the in-play display and its popups, where a name means an element on
// screen. Game services stay with the local client.
class PlayUiFixture : public GameFixture {
  public:
    PlayUiFixture() { recordServices = false; }
    engine::Vec2 ScreenOf(const std::string& name) { return ScreenOfNamed(name); }
};

}  // namespace test
