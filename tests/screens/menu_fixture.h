#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/png.h"
#include "engine/ui/rect_transform.h"
#include "platform/headless/draw_list_raster.h"
#include "screens/dashboard/dashboard_script.h"
#include "screens/level_select/level_cell.h"
#include "state/gs.h"
#include "support/game_runner.h"

namespace menu_test {

// The local game-services client's sign-in answer for one test, put back afterwards.
class SignInSetting {
  public:
    explicit SignInSetting(const char* value) {
        if (const char* old = std::getenv(kName)) old_ = old, had_ = true;
        ::setenv(kName, value, 1);
    }
    ~SignInSetting() {
        if (had_)
            ::setenv(kName, old_.c_str(), 1);
        else
            ::unsetenv(kName);
    }

  private:
    static constexpr const char* kName = "UNBROKEN_SIGN_IN";
    std::string old_;
    bool had_ = false;
};

// The whole game booted headless, driven like a player through the dashboard.
class MenuGame {
  public:
    test::GameRunner runner;

    explicit MenuGame(engine::Vec2 screen = {720, 1280}) {
        runner.platform().SetScreenSize(screen);
        runner.BootGame();
    }

    const std::string& scene() { return runner.engine().sceneName(); }

    // Runs frames until the named scene is shown, at most `seconds` of game time.
    bool RunUntilScene(const std::string& name, double seconds) {
        for (double t = 0; t < seconds && scene() != name; t += engine::HeadlessRunner::kFrame)
            runner.Frames(1);
        return scene() == name;
    }

    // Boots through the splash to the dashboard with its menu placed.
    void ToDashboard() {
        ASSERT_TRUE(RunUntilScene("Dashboard", 8)) << "the splash never opened the dashboard";
        runner.Frames(2);
        ASSERT_TRUE(DashboardScript::Inst);
        ASSERT_NE(Find("MainMenu"), nullptr) << "the dashboard shows its menu";
    }

    engine::GameObject* Find(const std::string& name) { return runner.Find(name); }

    // How many live objects carry the name, anywhere in the scene.
    int Count(const std::string& name) {
        int n = 0;
        std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& o) {
            if (o.name() == name && !o.destroyed()) ++n;
            for (auto& child : o.children()) visit(*child);
        };
        for (auto& root : runner.engine().roots()) visit(*root);
        return n;
    }

    engine::Vec2 CenterOf(engine::GameObject* object) {
        return engine::RectOf(*object).ScreenCenter();
    }
    // Taps the middle of the named element (the first one found).
    void TapOn(const std::string& name) {
        engine::GameObject* object = Find(name);
        ASSERT_NE(object, nullptr) << "nothing named " << name << " to tap";
        runner.Tap(CenterOf(object));
    }
    // Taps the element named `name` inside the object named `within`.
    void TapOn(const std::string& within, const std::string& name) {
        engine::GameObject* outer = Find(within);
        ASSERT_NE(outer, nullptr) << "nothing named " << within;
        engine::GameObject* object = outer->Find(name);
        ASSERT_NE(object, nullptr) << "no " << name << " inside " << within;
        runner.Tap(CenterOf(object));
    }

    int Clicks() {
        int n = 0;
        for (const std::string& clip : runner.platform().PlayedClips()) n += clip == "click";
        return n;
    }

    // Opens a screen from the main menu and lets its entrance finish.
    void OpenFromMenu(const std::string& button) {
        TapOn("MainMenu", button);
        runner.Advance(0.5);
    }

    // The level-select cell of the 1-based level number, once it has been built.
    LevelCell* Cell(int id) {
        std::vector<LevelCell*> cells;
        for (auto& root : runner.engine().roots()) root->GetComponentsInChildren(cells);
        for (LevelCell* c : cells)
            if (c->id == id && !c->gameObject().destroyed()) return c;
        return nullptr;
    }

    engine::Image Shot() { return engine::RasterizeDrawList(runner.platform().lastFrame()); }
};

// Where screenshots go, to be looked at by a person.
inline std::filesystem::path ShotFolder() {
    auto folder = std::filesystem::temp_directory_path() / "unbroken-menu-shots";
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::string SaveShot(const engine::Image& image, const std::string& name) {
    const auto path = ShotFolder() / (name + ".png");
    return engine::WritePng(path.string(), image);
}

}  // namespace menu_test
