/*
 * Tests the win popup from its opening lock to its removal, and what stands over the board in
 * play. A choice in the popup clicks and starts the closing tweens at once; the popup is removed
 * kRemoveAfter later, and then the scene is reloaded, the dashboard loaded or the cleared panel
 * shown. Raw popup pointers are therefore good only until that removal, and engine::Ref or weak
 * pointers are used to look past it. The tests step game time by hand, so the waits are exact sums
 * and not real delays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "play_ui_fixture.h"
#include "screens/popups/show_alert.h"

namespace {

using test::PlayUiFixture;

// Opens `level` with the popup over it and waits out its opening lock.
WinUI* OpenedPopup(PlayUiFixture& f, int level, int stars = 3) {
    f.Open(level);
    WinUI* popup = f.ShowPopup(stars);
    // Goes just past the lock, because a button tapped earlier would be ignored.
    f.runner.Advance(WinUI::kLockSeconds + 0.05);
    return popup;
}

TEST(PlayUiWinPopup, TapsWithinTheFirstSecondDoNothing) {
    PlayUiFixture f;
    f.Open(6);
    ASSERT_NE(f.ShowPopup(2), nullptr);
    f.runner.Advance(0.5);
    const int clicks = f.Clicks();
    f.TapNamed("WinNextButton");
    f.TapNamed("WinBackButton");
    // The waits add up to 0.9 s, still inside the lock. The 0.2 s further down takes them to 1.1
    // s, past it.
    f.runner.Advance(0.4);
    EXPECT_EQ(f.Clicks(), clicks) << "no sound while locked";
    EXPECT_EQ(BasicStuff::LeveleNo, 6);
    ASSERT_NE(f.popup(), nullptr) << "the popup is still open";
    EXPECT_FALSE(f.popup()->closing());

    f.runner.Advance(0.2);  // past the first second
    f.TapNamed("WinNextButton");
    EXPECT_EQ(f.Clicks(), clicks + 1);
    // The index moves from 6 to 7 at the tap itself, without waiting for the popup to be removed.
    EXPECT_EQ(BasicStuff::LeveleNo, 7);
}

TEST(PlayUiWinPopup, ShowsTheStarsOfTheSolve) {
    for (int stars = 1; stars <= 3; ++stars) {
        SCOPED_TRACE(std::to_string(stars) + " stars");
        PlayUiFixture f;
        f.Open(0);
        WinUI* popup = f.ShowPopup(stars);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->Number.size(), 3u);
        ASSERT_EQ(popup->Stars_sprite.size(), 2u);
        ASSERT_EQ(popup->Stars_img.size(), 2u);
        // Entry 1 is the earned star and entry 0 the unearned one.
        const auto earned = popup->Stars_sprite[1], unearned = popup->Stars_sprite[0];
        ASSERT_NE(earned, unearned);
        // Two stars pick Number[1]. Stars_img covers just the second and third star, so two stars
        // give an earned picture at [0] and an unearned one at [1].
        EXPECT_EQ(popup->NumberImg->sprite, popup->Number[static_cast<size_t>(stars - 1)]);
        EXPECT_EQ(popup->Stars_img[0]->sprite, stars >= 2 ? earned : unearned);
        EXPECT_EQ(popup->Stars_img[1]->sprite, stars == 3 ? earned : unearned);
        ASSERT_TRUE(popup->starGlow);
        EXPECT_EQ(popup->starGlow->activeInHierarchy(), stars >= 2)
            << "the glow belongs to the middle star";
    }
}

// While the title and the level label slide in from beyond the panel, the panel clips them.
TEST(PlayUiWinPopup, TheSlidingTitleAndLabelAreClippedToThePanel) {
    PlayUiFixture f;
    f.Open(0);
    WinUI* popup = f.ShowPopup(3);
    ASSERT_NE(popup, nullptr);
    // Guards against an empty pass: if no text ever reached beyond the panel, the clipping checks
    // would say nothing.
    bool sawOutside = false;
    for (int frame = 0; frame < 40; ++frame) {
        f.runner.Frames(1);
        // A stack of the clips in force, built by walking the commands in drawing order. A push
        // adds one and a pop removes the latest, so when a text comes up the list holds exactly
        // the clips around it.
        std::vector<const engine::DrawCommand*> clips;
        for (const engine::DrawCommand& c : f.runner.engine().lastFrame().commands) {
            if (c.kind == engine::DrawCommand::Kind::ClipPush) clips.push_back(&c);
            if (c.kind == engine::DrawCommand::Kind::ClipPop && !clips.empty()) clips.pop_back();
            if (c.kind != engine::DrawCommand::Kind::Text) continue;
            if (c.source != "Title" && c.source != "LevelLabel") continue;
            SCOPED_TRACE(c.source + " at frame " + std::to_string(frame));
            const engine::Rect panel = engine::RectOf(*popup->bg).ScreenRect();
            if (c.rect.x < panel.x || c.rect.x + c.rect.w > panel.x + panel.w) sawOutside = true;
            bool clipped = false;
            // One clip from WinPanel is enough, wherever it is in the stack. Only its left and
            // right edges are compared, with one pixel of leeway, as the texts slide sideways.
            for (const engine::DrawCommand* clip : clips)
                clipped = clipped || (clip->source == "WinPanel" && clip->rect.x >= panel.x - 1 &&
                                      clip->rect.x + clip->rect.w <= panel.x + panel.w + 1);
            EXPECT_TRUE(clipped) << "drawn inside the panel's clip";
        }
    }
    EXPECT_TRUE(sawOutside) << "the texts did reach beyond the panel while sliding";
}

TEST(PlayUiWinPopup, EachNumberPictureIsItsOwn) {
    PlayUiFixture f;
    f.Open(0);
    WinUI* popup = f.ShowPopup(1);
    ASSERT_EQ(popup->Number.size(), 3u);
    // These compare the image pointers, so they prove three separate images but not that the
    // pictures look different.
    EXPECT_NE(popup->Number[0], popup->Number[1]);
    EXPECT_NE(popup->Number[1], popup->Number[2]);
    EXPECT_NE(popup->Number[0], popup->Number[2]);
}

// What a key chosen in the popup leads to once the popup is gone.
struct KeyCase {
    // Counted from 0, like LeveleNo.
    int level;
    std::string key;
    std::string button;  // tapped when the popup has one, else the handler is called
    int levelAfter;
    std::string sceneLoaded;  // "" when the play scene stays
    bool clearLevelsShown;
};

TEST(PlayUiWinPopup, EachKeyTakesItsStepAfterRemoval) {
    // Index 91 is the last level: "next" and "moregame" go from 90 to 91 with a fresh play scene,
    // but on 91 they keep the index and show the cleared panel. "share" only closes the popup,
    // which makes it the key other tests use to close it without a scene change.
    const std::vector<KeyCase> cases = {
        {90, "next", "WinNextButton", 91, "Play", false},
        {91, "next", "WinNextButton", 91, "", true},
        {90, "moregame", "", 91, "Play", false},
        {91, "moregame", "", 91, "", true},
        {5, "refresh", "WinReplayButton", 5, "Play", false},
        {5, "back", "WinBackButton", 5, "Dashboard", false},
        {5, "share", "", 5, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " on index " + std::to_string(c.level));
        PlayUiFixture f;
        WinUI* popup = OpenedPopup(f, c.level);
        ASSERT_NE(popup, nullptr);
        // Needed to notice a reload, since a replaced play scene has the same name as before.
        engine::Ref<PlayingUI> display(&f.display());
        const int clicks = f.Clicks();
        if (c.button.empty()) {
            popup->OnWinUIButtonClick(c.key);
        } else {
            f.TapNamed(c.button);
        }
        EXPECT_EQ(f.Clicks(), clicks + 1);
        // The step belonging to the key is taken after the removal, so the scene and panel checks
        // have to wait for it.
        f.runner.Advance(WinUI::kRemoveAfter + 0.1);
        EXPECT_EQ(BasicStuff::LeveleNo, c.levelAfter);
        if (c.sceneLoaded.empty()) {
            ASSERT_TRUE(display) << "no scene was loaded";
            EXPECT_EQ(f.popup(), nullptr) << "the popup closed";
            EXPECT_EQ(f.display().clearLevels->activeSelf(), c.clearLevelsShown);
            EXPECT_EQ(f.display()._canvas->planeDistance, PlayingUI::kNearDistance)
                << "the popup leaves the canvas near";
        } else {
            EXPECT_FALSE(display) << "the play scene was replaced";
            EXPECT_EQ(f.runner.engine().sceneName(), c.sceneLoaded);
            if (c.sceneLoaded == "Play") {
                ASSERT_TRUE(PlayingUI::Inst);
                // A new scene brings a new display, which starts far again; without a reload the
                // canvas stays near.
                EXPECT_EQ(f.display()._canvas->planeDistance, PlayingUI::kFarDistance);
            }
        }
    }
}

TEST(PlayUiWinPopup, ClosingNarrowsAndTurnsThePanelAndRemovesItBeforeTheTweensEnd) {
    PlayUiFixture f;
    WinUI* popup = OpenedPopup(f, 3);
    // Turns false when the panel is destroyed, which can't be told from the raw popup pointer.
    engine::Ref<engine::GameObject> panel(popup->bg.get());
    ASSERT_TRUE(panel);
    popup->OnWinUIButtonClick("share");
    f.runner.Advance(0.25);
    ASSERT_TRUE(panel) << "still there a quarter of a second in";
    // A 0.4 s tween is five eighths of the way at 0.25 s (a 0.3 s one would be at five sixths).
    EXPECT_NEAR(panel->transform().localScale.x, 0.375f, 0.06f);
    EXPECT_NEAR(panel->transform().localScale.y, 1, 1e-4);
    // The turn goes to 90 degrees, so 0.25 s of 0.4 s gives 0.625 * 90 = 56.25. The tolerance of
    // 5.5 degrees equals about 0.024 s of turning, while a 0.3 s tween would already be at 75.
    EXPECT_NEAR(panel->transform().localEulerAngles.y, 56.25f, 5.5f);
    const float scaleAtRemoval = panel->transform().localScale.x;
    // Brings the time to 0.31 s, past the removal at 0.3 s but short of the tweens' end at 0.4 s.
    f.runner.Advance(0.06);
    EXPECT_FALSE(panel) << "removed 0.3 s after the tap";
    // The scale was read at 0.25 s, when it should be near 0.375; a finished tween would have
    // brought it to 0.
    EXPECT_GT(scaleAtRemoval, 0.2f) << "the tweens were still running";
}

// The ribbons and the glow are the popup's alone: once it is gone, no screen holds them.
TEST(PlayUiWinPopup, ItsOwnPicturesGoWithIt) {
    PlayUiFixture f;
    // The second round shows that a new popup gets its pictures again after those of the first
    // have been released.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("popup " + std::to_string(round + 1));
        WinUI* popup = OpenedPopup(f, 3, 2);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->starGlow);
        auto* glow = popup->starGlow->GetComponent<engine::Picture>();
        ASSERT_NE(glow, nullptr);
        // Weak pointers watch the images without keeping them alive. Shared copies held here would
        // make the final check fail by themselves.
        std::vector<std::weak_ptr<const engine::Image>> own(popup->Number.begin(),
                                                            popup->Number.end());
        own.emplace_back(glow->sprite);
        // Each image must be alive at this point, or finding it expired later would prove nothing.
        for (const auto& picture : own) ASSERT_FALSE(picture.expired());
        popup->OnWinUIButtonClick("share");
        f.runner.Advance(0.5);
        ASSERT_EQ(f.popup(), nullptr);
        for (size_t i = 0; i < own.size(); ++i)
            EXPECT_TRUE(own[i].expired()) << "picture " << i << " outlived the popup";
    }
}

TEST(PlayUiWinPopup, KeepsTheCanvasNearWhileShownAndAfter) {
    PlayUiFixture f;
    f.Open(2);
    EXPECT_EQ(f.display()._canvas->planeDistance, PlayingUI::kFarDistance);
    f.ShowPopup(1);
    EXPECT_EQ(f.display()._canvas->planeDistance, PlayingUI::kNearDistance);
    f.runner.Advance(WinUI::kLockSeconds + 0.05);
    // This key loads no scene, so the same display is still there to be checked once the popup has
    // gone.
    f.popup()->OnWinUIButtonClick("share");
    f.runner.Advance(0.5);
    ASSERT_EQ(f.popup(), nullptr);
    EXPECT_EQ(f.display()._canvas->planeDistance, PlayingUI::kNearDistance);
}

TEST(PlayUiWinPopup, ASecondNextDoesNotAdvanceTwice) {
    PlayUiFixture f;
    OpenedPopup(f, 10);
    const int clicks = f.Clicks();
    f.TapNamed("WinNextButton");
    // At 0.1 s the popup is still closing, so both buttons can be tapped again. The index already
    // went from 10 to 11 at the first tap, and a second step would show as 12.
    f.runner.Advance(0.1);
    f.TapNamed("WinNextButton");
    f.TapNamed("WinBackButton");
    EXPECT_EQ(f.Clicks(), clicks + 1) << "taps while closing are ignored";
    // 0.4 s after the first tap in all, past the removal and the scene load that follows it.
    f.runner.Advance(0.3);
    EXPECT_EQ(BasicStuff::LeveleNo, 11);
    EXPECT_EQ(f.runner.engine().sceneName(), "Play");
    ASSERT_NE(f.runner.FindComponent<MainScript>(), nullptr);
}

TEST(PlayUiWinPopup, ATouchOnThePopupDoesNotReachTheBoard) {
    PlayUiFixture f;
    f.Open(0);
    f.ShowPopup(1);
    f.runner.Frames(1);
    // The taps start one frame after the popup opens, while its buttons are still locked. Ignoring
    // a tap must not mean letting it through: a touch that reached a dot would show up in tmpList.
    for (auto& dot : f.board().mapObject) f.runner.Tap(f.runner.ScreenOf(dot.get()));
    EXPECT_TRUE(f.board().tmpList.empty()) << "no dot was selected through the popup";
    EXPECT_EQ(f.board().time, 0);
}

// The title and the level label slide in from beside the panel along the rows the layout gave
// them: no frame shows them in place before their slide has begun.
TEST(PlayUiWinPopup, TheTitleAndLabelSlideInAlongTheirRows) {
    PlayUiFixture f;
    f.Open(0);
    WinUI* popup = f.ShowPopup(2);
    ASSERT_NE(popup, nullptr);
    struct Slide {
        const char* name;
        engine::TweenPosition* tween;
        float lastDistance;
    };
    // The huge starting distance lets the first frame pass the comparison below whatever its
    // position.
    Slide slides[] = {{"title", popup->backTitle.get(), 1e9f},
                      {"label", popup->backLbl.get(), 1e9f}};
    for (const Slide& s : slides) {
        SCOPED_TRACE(s.name);
        ASSERT_NE(s.tween, nullptr);
        // Equal heights at both ends make the slide purely horizontal, so y can be checked against
        // a single value on each frame.
        EXPECT_EQ(s.tween->from.y, s.tween->to.y);
        EXPECT_GT(s.tween->to.y, 0) << "on its row in the panel's upper half, not its middle";
        EXPECT_EQ(s.tween->from.z, 0);
        EXPECT_EQ(s.tween->to.z, 0);
        EXPECT_NE(s.tween->from.x, s.tween->to.x);
    }
    // Positions are read before the frame is stepped, so round 0 sees the texts as the popup
    // placed them. A text that stood in place first and then jumped aside would have its distance
    // grow, and fail.
    for (int frame = 0; frame < 60; ++frame) {
        for (Slide& s : slides) {
            SCOPED_TRACE(std::string(s.name) + " at frame " + std::to_string(frame));
            const engine::Vec3 at = s.tween->transform().localPosition;
            EXPECT_FLOAT_EQ(at.y, s.tween->to.y);
            const float distance = std::abs(at.x - s.tween->to.x);
            // The 1e-3 allows for rounding only, so an overshoot or a step back is caught.
            EXPECT_LE(distance, s.lastDistance + 1e-3f) << "it only ever comes closer";
            s.lastDistance = distance;
        }
        f.runner.Frames(1);
    }
    // After 60 frames both slides must have ended exactly on their targets, not merely near them.
    for (const Slide& s : slides) EXPECT_EQ(s.tween->transform().localPosition, s.tween->to);
}

}  // namespace

namespace {

// Whatever stands over the board during play takes the touches meant for the dots under it.
TEST(PlayUiOverBoard, TouchesOnAnAlertOrTheClearedPanelDoNotReachTheBoard) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because neither lambda captures anything. The alert
        // needs no fixture, but takes the parameter to share the type.
        void (*show)(PlayUiFixture&);
    };
    const Case cases[] = {
        {"alert", [](PlayUiFixture&) { ShowAlert(alert_text::kNoStarForKey); }},
        {"cleared panel", [](PlayUiFixture& f) { f.display().clearLevels->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayUiFixture f;
        f.Open(0);
        c.show(f);
        f.runner.Advance(0.3);
        // The place of each dot is tapped, so a gap in the cover over any of them would leave an
        // entry in tmpList.
        for (auto& dot : f.board().mapObject) f.runner.Tap(f.runner.ScreenOf(dot.get()));
        EXPECT_TRUE(f.board().tmpList.empty()) << "no dot was selected through it";
        EXPECT_EQ(f.board().time, 0);
    }
}

}  // namespace
