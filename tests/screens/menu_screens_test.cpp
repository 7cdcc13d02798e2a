#include <string>
#include <vector>

#include "screens/menu_fixture.h"
#include "screens/dashboard/settin_ui.h"

namespace {

using menu_test::MenuGame;

// Each dashboard screen with a way back: the menu button that opens it, its root, the wait
// before the new menu and the key or button that goes back.
struct BackCase {
    const char* menuButton;
    const char* screen;
    double menuAfter;
    bool useBackKey;
};

std::string Name(const BackCase& c) {
    return std::string(c.screen) + (c.useBackKey ? "BackKey" : "BackButton");
}
void PrintTo(const BackCase& c, std::ostream* os) {
    *os << Name(c);
}

// The level select waits 0.3 s before the new menu, settings and rules 0.2 s.
const BackCase kBackCases[] = {
    {"PlayButton", "LevelSelect", 0.3, false},  {"PlayButton", "LevelSelect", 0.3, true},
    {"SettingsButton", "Settings", 0.2, false}, {"SettingsButton", "Settings", 0.2, true},
    {"RulesButton", "Rules", 0.2, false},       {"RulesButton", "Rules", 0.2, true},
};

class MenuBack : public ::testing::TestWithParam<BackCase> {
  protected:
    void Back(MenuGame& game) {
        if (GetParam().useBackKey)
            game.runner.BackKey();
        else
            game.TapOn(GetParam().screen, "BackButton");
    }
};

// The screen fades, a new menu comes after the wait, and the screen goes 0.1 s later.
TEST_P(MenuBack, HidesWithANewMenuBeforeTheScreenGoes) {
    const BackCase& c = GetParam();
    MenuGame game;
    game.ToDashboard();
    game.OpenFromMenu(c.menuButton);
    ASSERT_EQ(game.Count("MainMenu"), 0);
    ASSERT_EQ(game.Count(c.screen), 1);
    const int clicks = game.Clicks();

    Back(game);
    EXPECT_EQ(game.Clicks(), clicks + 1) << "going back clicks";
    game.runner.Advance(c.menuAfter - 0.05);
    EXPECT_EQ(game.Count("MainMenu"), 0);
    game.runner.Advance(0.1);
    EXPECT_EQ(game.Count("MainMenu"), 1) << "the menu comes back after the fade";
    EXPECT_EQ(game.Count(c.screen), 1) << "there is no frame without a screen";
    game.runner.Advance(0.1);
    EXPECT_EQ(game.Count(c.screen), 0);
    EXPECT_EQ(game.Count("MainMenu"), 1);
}

// Taps and the back key once the screen is hiding make no second menu.
TEST_P(MenuBack, ASecondBackMakesNoSecondMenu) {
    const BackCase& c = GetParam();
    MenuGame game;
    game.ToDashboard();
    game.OpenFromMenu(c.menuButton);
    const engine::Vec2 backButton = game.CenterOf(game.Find(c.screen)->Find("BackButton"));
    Back(game);
    const int clicks = game.Clicks();
    game.runner.Advance(0.05);
    game.runner.BackKey();
    game.runner.Tap(backButton);
    EXPECT_EQ(game.Clicks(), clicks) << "ignored taps do not click";
    game.runner.Advance(1);
    EXPECT_EQ(game.Count("MainMenu"), 1);
    EXPECT_EQ(game.Count(c.screen), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuBack, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return Name(info.param); });

// The switch's own click is played before it changes: switching off clicks, switching on not.
TEST(MenuSettings, TheSoundSwitchClicksByTheStateBeforeTheTap) {
    MenuGame game;
    game.ToDashboard();
    game.OpenFromMenu("SettingsButton");
    auto* settings = game.runner.FindComponent<SettinUI>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(GS::Inst->isSound);
    struct Step {
        bool soundAfter;
        int clicksAdded;
        int picture;
    };
    const Step steps[] = {{false, 1, 1}, {true, 0, 0}, {false, 1, 1}};
    for (const Step& step : steps) {
        const int before = game.Clicks();
        game.TapOn("SoundRow", "SoundSwitch");
        EXPECT_EQ(GS::Inst->isSound, step.soundAfter);
        EXPECT_EQ(game.Clicks() - before, step.clicksAdded);
        EXPECT_EQ(settings->soundOnOff->sprite, settings->sounds[step.picture]);
    }
    EXPECT_TRUE(GS::Inst->isMusic) << "the music switch is its own";
}

TEST(MenuSettings, TheMusicSwitchTurnsMusicOffAndOn) {
    MenuGame game;
    game.ToDashboard();
    game.OpenFromMenu("SettingsButton");
    auto* settings = game.runner.FindComponent<SettinUI>();
    ASSERT_NE(settings, nullptr);
    game.TapOn("MusicRow", "MusicSwitch");
    EXPECT_FALSE(GS::Inst->isMusic);
    EXPECT_EQ(settings->musicOnOff->sprite, settings->sounds[1]);
    EXPECT_TRUE(GS::Inst->isSound);
    game.TapOn("MusicRow", "MusicSwitch");
    EXPECT_TRUE(GS::Inst->isMusic);
    EXPECT_EQ(settings->musicOnOff->sprite, settings->sounds[0]);
}

// The pictures follow the stored switches when the screen opens.
TEST(MenuSettings, PicturesShowTheSwitchesWhenOpened) {
    struct Case {
        bool sound, music;
    };
    for (const Case c : {Case{true, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(std::to_string(c.sound) + std::to_string(c.music));
        MenuGame game;
        game.ToDashboard();
        GS::Inst->isSound = c.sound;
        GS::Inst->isMusic = c.music;
        game.OpenFromMenu("SettingsButton");
        auto* settings = game.runner.FindComponent<SettinUI>();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->soundOnOff->sprite, settings->sounds[c.sound ? 0 : 1]);
        EXPECT_EQ(settings->musicOnOff->sprite, settings->sounds[c.music ? 0 : 1]);
    }
}

// A tap anywhere on a row toggles its switch, as one on the switch does; the row's icon shows
// the state too.
TEST(MenuSettings, TheWholeRowTogglesAndItsIconShowsTheState) {
    MenuGame game;
    game.ToDashboard();
    game.OpenFromMenu("SettingsButton");
    auto* settings = game.runner.FindComponent<SettinUI>();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->soundIcons[0], settings->soundIcons[1]);
    ASSERT_NE(settings->musicIcons[0], settings->musicIcons[1]);
    EXPECT_EQ(settings->soundIcon->sprite, settings->soundIcons[0]);
    EXPECT_EQ(settings->musicIcon->sprite, settings->musicIcons[0]);
    struct Step {
        const char* row;
        const char* part;
        bool sound, music;
    };
    const Step steps[] = {
        {"SoundRow", "Name", false, true},        {"SoundRow", "Icon", true, true},
        {"MusicRow", "Name", true, false},        {"MusicRow", "Icon", true, true},
        {"MusicRow", "MusicSwitch", true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.row) + " " + s.part);
        game.TapOn(s.row, s.part);
        EXPECT_EQ(GS::Inst->isSound, s.sound);
        EXPECT_EQ(GS::Inst->isMusic, s.music);
        EXPECT_EQ(settings->soundOnOff->sprite, settings->sounds[s.sound ? 0 : 1]);
        EXPECT_EQ(settings->musicOnOff->sprite, settings->sounds[s.music ? 0 : 1]);
        EXPECT_EQ(settings->soundIcon->sprite, settings->soundIcons[s.sound ? 0 : 1]);
        EXPECT_EQ(settings->musicIcon->sprite, settings->musicIcons[s.music ? 0 : 1]);
    }
}

// The icons follow the stored switches when the screen opens.
TEST(MenuSettings, IconsShowSwitchesThatAreOff) {
    MenuGame game;
    game.ToDashboard();
    GS::Inst->isSound = false;
    GS::Inst->isMusic = false;
    game.OpenFromMenu("SettingsButton");
    auto* settings = game.runner.FindComponent<SettinUI>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->soundIcon->sprite, settings->soundIcons[1]);
    EXPECT_EQ(settings->musicIcon->sprite, settings->musicIcons[1]);
}

// Vibration is switched beside sound and music, stored like them (inverted), and felt only while
// it is on; it answers the tap that turns it on.
TEST(MenuSettings, TheVibrationSwitchIsStoredAndFelt) {
    MenuGame game;
    game.ToDashboard();
    ASSERT_TRUE(GS::Inst->isVibration) << "on at first, like sound and music";
    game.OpenFromMenu("SettingsButton");
    auto* settings = game.runner.FindComponent<SettinUI>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->vibrationOnOff) << "a phone has the switch";
    EXPECT_EQ(settings->vibrationOnOff->sprite, settings->sounds[0]);
    const auto& felt = game.runner.platform().vibrations();

    game.TapOn("VibrationRow", "Name");
    EXPECT_FALSE(GS::Inst->isVibration);
    EXPECT_EQ(settings->vibrationOnOff->sprite, settings->sounds[1]);
    EXPECT_TRUE(felt.empty()) << "turning it off is not felt";
    GS::Inst->Vibrate(30);
    EXPECT_TRUE(felt.empty()) << "nothing is felt while it is off";
    EXPECT_TRUE(GS::Inst->isSound && GS::Inst->isMusic) << "the other switches are their own";

    game.runner.Pause();
    EXPECT_EQ(game.runner.engine().prefs().GetInt("VIBRATION", -1), 1) << "stored inverted";

    game.TapOn("VibrationRow", "VibrationSwitch");
    EXPECT_TRUE(GS::Inst->isVibration);
    EXPECT_EQ(felt.size(), 1u) << "turning it on answers with a tap";
    game.runner.Pause();
    EXPECT_EQ(game.runner.engine().prefs().GetInt("VIBRATION", -1), 0);
}

// Where the device cannot vibrate (the desktop) there is no switch and nothing is asked of it.
TEST(MenuSettings, NoVibrationSwitchWithoutAMotor) {
    MenuGame game;
    game.runner.platform().SetCanVibrate(false);
    game.ToDashboard();
    game.OpenFromMenu("SettingsButton");
    auto* settings = game.runner.FindComponent<SettinUI>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->vibrationOnOff);
    EXPECT_EQ(game.Find("VibrationRow"), nullptr);
    settings->OnSettingBtnClick("vibration");
    EXPECT_TRUE(GS::Inst->isVibration) << "a key without its switch changes nothing";
}

}  // namespace
