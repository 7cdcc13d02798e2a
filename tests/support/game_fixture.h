#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/main_script.h"
#include "core/basic_stuff.h"
#include "core/stroke_rules.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/png.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "render/draw_list_raster.h"
#include "screens/dashboard/dashboard_script.h"
#include "screens/level_select/level_cell.h"
#include "screens/play/playing_ui.h"
#include "screens/popups/win_ui.h"
#include "services/leaderboard_manager.h"
#include "state/gs.h"
#include "support/game_runner.h"
#include "support/recording_game_services.h"

namespace test {

// The whole game booted headless and driven like a player: through the menus by the names of
// what is on screen, and on the board by the names of the dots.
class GameFixture {
  public:
    enum class Start {
        FirstScene,  // run through the splash to the scene after it, with the game state made
        Splash,      // booted, the splash built; frames are up to the test
    };

    // Game services reach `services` once a level is opened, unless `recordServices` is off
    // (then the local client the game starts with stays).
    std::shared_ptr<RecordingGameServices> client = std::make_shared<RecordingGameServices>();
    RecordingGameServices& services = *client;
    bool recordServices = true;
    GameRunner runner;

    // `storedPrefs`: what an earlier run left in the preference file, when not empty.
    explicit GameFixture(Start start = Start::FirstScene, engine::Vec2 screen = {720, 1280},
                         const std::string& storedPrefs = {}) {
        runner.platform().SetScreenSize(screen);
        if (!storedPrefs.empty()) {
            EXPECT_EQ(
                engine::WriteFileAtomic((runner.folder() / "prefs.json").string(), storedPrefs),
                "");
        }
        if (start == Start::FirstScene) {
            runner.BootToFirstScene();
        } else {
            runner.BootGame();
        }
    }

    // Scenes.
    const std::string& scene() { return runner.engine().sceneName(); }
    // Runs frames until the named scene is shown, at most `seconds` of game time.
    bool RunUntilScene(const std::string& name, double seconds) {
        for (double t = 0; t < seconds && scene() != name; t += engine::HeadlessRunner::kFrame)
            runner.Frames(1);
        return scene() == name;
    }
    bool WaitForScene(const std::string& name, double seconds) {
        return RunUntilScene(name, seconds);
    }
    // Runs frames until a component of the type exists, at most `seconds` of game time.
    template <class T>
    T* WaitFor(double seconds) {
        for (double t = 0; t < seconds && !runner.FindComponent<T>();
             t += engine::HeadlessRunner::kFrame)
            runner.Frames(1);
        return runner.FindComponent<T>();
    }
    // Boots through the splash to the dashboard with its menu placed.
    void ToDashboard() {
        ASSERT_TRUE(RunUntilScene("Dashboard", 8)) << "the splash never opened the dashboard";
        runner.Frames(2);
        ASSERT_TRUE(DashboardScript::Inst);
        ASSERT_NE(Find("MainMenu"), nullptr) << "the dashboard shows its menu";
    }

    // Opens the play scene on the level of 0-based index `index` with the modes given, as a
    // level cell would.
    void Open(int index, bool hint = false, bool key = false) {
        ASSERT_TRUE(GS::Inst) << "the game state was not created at boot";
        if (recordServices) {
            ASSERT_TRUE(LeaderboardManager::Inst)
                << "the leaderboard wrapper was not created at boot";
            LeaderboardManager::Inst->client = client;
        }
        BasicStuff::LeveleNo = index;
        GS::Inst->isHint = hint;
        GS::Inst->isKey = key;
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
    // The text of the in-play level label, or "" when there is none.
    std::string LevelShown() {
        engine::GameObject* label = runner.Find("LevelText");
        return label ? label->GetComponent<engine::Text>()->text() : "";
    }

    // Objects on screen, by name.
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
    // The middle of the first element with the name.
    engine::Vec2 ScreenOfNamed(const std::string& name) {
        engine::GameObject* object = Find(name);
        if (!object) {
            ADD_FAILURE() << "nothing named " << name;
            return {};
        }
        return CenterOf(object);
    }
    void Tap(engine::GameObject* object) { runner.Tap(CenterOf(object)); }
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
    void TapNamed(const std::string& name) { runner.Tap(ScreenOfNamed(name)); }
    // Opens a screen from the main menu and lets its entrance finish.
    void OpenFromMenu(const std::string& button) {
        TapOn("MainMenu", button);
        runner.Advance(0.5);
    }

    // How many clicks have sounded so far.
    int Clicks() {
        const auto clips = runner.platform().PlayedClips();
        return static_cast<int>(std::count(clips.begin(), clips.end(), "click"));
    }

    // The level-select cell of the 1-based level number, once it has been built.
    LevelCell* Cell(int id) {
        std::vector<LevelCell*> cells;
        for (auto& root : runner.engine().roots()) root->GetComponentsInChildren(cells);
        for (LevelCell* c : cells)
            if (c->id == id && !c->gameObject().destroyed()) return c;
        return nullptr;
    }

    // The dots of the open board.
    engine::GameObject* Dot(const std::string& name) {
        for (auto& dot : board().mapObject)
            if (dot && dot->name() == name) return dot.get();
        ADD_FAILURE() << "no dot " << name;
        return nullptr;
    }
    engine::Vec3 WorldOf(const std::string& name) { return Dot(name)->transform().position(); }
    engine::Vec2 ScreenOfDot(const std::string& name) { return runner.ScreenOf(Dot(name)); }
    // A screen point off the dots, over the backdrop.
    engine::Vec2 ScreenOfWorld(engine::Vec3 world) { return runner.ScreenOf(world); }
    void TapDot(const std::string& name) { runner.Tap(ScreenOfDot(name)); }
    engine::Vec3 FreeEnd() {
        return board().followline->GetPosition(static_cast<int>(board().tmpList.size()));
    }
    std::vector<std::string> Selected() {
        std::vector<std::string> names;
        for (auto& dot : board().tmpList) names.push_back(dot ? dot->name() : "?");
        return names;
    }
    // The dots of the stored solution, start dot first.
    static std::vector<std::string> SolutionPath(int index) {
        const auto& codes = BasicStuff::_pairLevel()[static_cast<size_t>(index)];
        std::vector<std::string> path{std::string(core::FirstDotOf(codes.front()))};
        for (const auto& code : codes) path.emplace_back(core::SecondDotOf(code));
        return path;
    }
    // Draws the stored solution of the open level as one drag through its dots, `steps` frames
    // from each dot to the next.
    void DrawSolution(int index, int steps = 1) {
        const auto path = SolutionPath(index);
        std::vector<engine::Vec2> points;
        for (const auto& name : path)
            for (auto& dot : board().mapObject)
                if (dot && dot->name() == name) points.push_back(runner.ScreenOf(dot.get()));
        ASSERT_EQ(points.size(), path.size()) << "every dot of the solution is on the board";
        runner.Drag(points, steps);
    }

    // Draws the stored solution of the open level by tapping its dots in turn, waiting
    // `seconds` after the first one.
    void TapSolution(int index, double seconds = 0) {
        const auto path = SolutionPath(index);
        TapDot(path.front());
        if (seconds > 0) runner.Advance(seconds);
        for (size_t i = 1; i < path.size(); ++i) TapDot(path[i]);
    }

    engine::Image Shot() { return engine::RasterizeDrawList(runner.platform().lastFrame()); }
};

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
    SignInSetting(const SignInSetting&) = delete;
    SignInSetting& operator=(const SignInSetting&) = delete;

  private:
    static constexpr const char* kName = "UNBROKEN_SIGN_IN";
    std::string old_;
    bool had_ = false;
};

// Where screenshots go, to be looked at by a person.
inline std::filesystem::path ShotFolder(const std::string& name = "unbroken-menu-shots") {
    auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::string SaveShot(const engine::Image& image, const std::string& name,
                            const std::string& folder = "unbroken-menu-shots") {
    const auto path = ShotFolder(folder) / (name + ".png");
    return engine::WritePng(path.string(), image);
}

inline ::testing::AssertionResult Near(engine::Vec3 a, engine::Vec3 b, float tolerance = 1e-4f) {
    if ((a - b).Length() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace test
