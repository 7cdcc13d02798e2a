#pragma once

#include "support/game_fixture.h"

namespace menu_test {

using test::SaveShot;
using test::ShotFolder;
using test::SignInSetting;

// The game fixture booted onto the splash, driven like a player through the dashboard.
class MenuGame : public test::GameFixture {
  public:
    explicit MenuGame(engine::Vec2 screen = {720, 1280}, const std::string& storedPrefs = {})
        : GameFixture(Start::Splash, screen, storedPrefs) {}
};

}  // namespace menu_test
