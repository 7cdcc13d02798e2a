#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/basic_stuff.h"
#include "board/main_script.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "screens/play/playing_ui.h"
#include "screens/popups/win_ui.h"
#include "state/gs.h"
#include "support/game_runner.h"

namespace test {

// The whole game booted headless, handed over from the splash, ready to open a level on the
// play scene and to tap the in-play display and its popups by name.
class PlayUiFixture {
  public:
    GameRunner runner;

    PlayUiFixture() { runner.BootToFirstScene(); }

    void Open(int index) {
        ASSERT_TRUE(GS::Inst) << "the game state was not created at boot";
        BasicStuff::LeveleNo = index;
        runner.engine().LoadScene("Play");
        runner.Frames(2);  // replaced at the end of the first frame, started in the second
        ASSERT_TRUE(PlayingUI::Inst) << "the play scene has no in-play display";
        ASSERT_NE(runner.FindComponent<MainScript>(), nullptr);
    }

    MainScript& board() { return *runner.FindComponent<MainScript>(); }
    PlayingUI& display() { return *PlayingUI::Inst; }
    WinUI* popup() { return runner.FindComponent<WinUI>(); }

    // Opens the level-complete popup over the open board as the completion does, with the
    // level's record holding `stars`.
    WinUI* ShowPopup(int stars) {
        GS::Inst->_detail._levelList[static_cast<size_t>(BasicStuff::LeveleNo)].starNumber = stars;
        board().ShowWinPopup();
        return popup();
    }

    engine::Vec2 ScreenOf(const std::string& name) {
        engine::GameObject* object = runner.Find(name);
        if (!object) {
            ADD_FAILURE() << "nothing named " << name;
            return {};
        }
        return engine::RectOf(*object).ScreenCenter();
    }
    void TapNamed(const std::string& name) { runner.Tap(ScreenOf(name)); }

    int Clicks() {
        const auto clips = runner.platform().PlayedClips();
        return static_cast<int>(std::count(clips.begin(), clips.end(), "click"));
    }
};

}  // namespace test
