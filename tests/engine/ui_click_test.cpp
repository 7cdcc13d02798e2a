/*
 * Feeds scripted presses, moves and releases to a headless engine and checks which button handlers
 * ran, or whether the UI claims the pointer from the game behind it. Table rows pair a function
 * that builds a scene with an input or a point, and a loop gives each row a fresh UiWorld. The
 * fixture's buttons append their key to the world's clicks; comparing that whole list catches a
 * wrong button or a double click as well as a missed one. Other tests change the scene between
 * taps or from inside a handler.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/client_screens.h"
#include "engine/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using Clicks = std::vector<std::string>;

// The middle of the fixture's default 720x1280 screen. A centred 200x100 button covers x 260 to
// 460 and y 590 to 690, so kCentre hits it and kAway misses.
constexpr Vec2 kCentre{360, 640};
constexpr Vec2 kAway{100, 100};

TEST(UiClick, PressAndReleaseOnTheSameButton) {
    struct Case {
        const char* name;
        std::function<void(test::UiWorld&)> build;  // the scene; "ok" is at the centre
        std::function<void(engine::HeadlessRunner&)> play;
        Clicks expected;
    };
    auto one = [](test::UiWorld& w) { w.AddButton("ok", w.root(), {200, 100}); };
    const std::vector<Case> cases = {
        {"tap", one, [](auto& r) { r.Tap(kCentre); }, {"ok"}},
        {"release elsewhere",
         one,
         [](auto& r) {
             r.Press(kCentre);
             r.Move(kAway);
             r.Release(kAway);
         },
         {}},
        {"press elsewhere, release on it",
         one,
         [](auto& r) {
             r.Press(kAway);
             r.Release(kCentre);
         },
         {}},
        {"slide off and back on before release",
         one,
         [](auto& r) {
             // Leaving the button doesn't cancel the press for good; what counts is where the
             // finger is at release.
             r.Press(kCentre);
             r.Move(kAway);
             r.Move(kCentre);
             r.Release(kCentre);
         },
         {"ok"}},
        {"press with two fingers",
         one,
         [](auto& r) {
             r.Press(kCentre, 2);
             r.Release(kCentre);
         },
         {}},
        {"second finger lands while held",
         one,
         [](auto& r) {
             r.Press(kCentre);
             r.Move(kCentre, 2);
             r.Release(kCentre);
         },
         {}},
        {"not interactable",
         [](test::UiWorld& w) {
             w.AddButton("ok", w.root(), {200, 100})->interactable = false;
         },
         [](auto& r) { r.Tap(kCentre); },
         {}},
        {"inside a canvas group that is not interactable",
         [](test::UiWorld& w) {
             GameObject* group = w.Box("group", w.root(), {0.5f, 0.5f}, {400, 400});
             group->AddComponent<engine::CanvasGroup>()->interactable = false;
             w.AddButton("ok", group, {200, 100});
         },
         [](auto& r) { r.Tap(kCentre); },
         {}},
        {"overlapping siblings: the later one is on top",
         [](test::UiWorld& w) {
             w.AddButton("under", w.root(), {200, 100});
             w.AddButton("top", w.root(), {200, 100});
         },
         [](auto& r) { r.Tap(kCentre); },
         {"top"}},
        {"a blocker panel over the button takes the tap",
         [](test::UiWorld& w) {
             w.AddButton("ok", w.root(), {200, 100});
             // The box is created 1x1 and then stretched over its parent. Its panel has no click
             // handler, but as the topmost hit it still ends the tap there.
             GameObject* blocker = w.Box("blocker", w.root(), {0.5f, 0.5f}, {1, 1});
             engine::RectOf(*blocker).Stretch();
         },
         [](auto& r) { r.Tap(kCentre); },
         {}},
        {"a label over the button lets the tap through",
         [](test::UiWorld& w) {
             engine::Button* b = w.AddButton("ok", w.root(), {200, 100});
             // The label is a child that covers the whole button, but unlike the blocker it
             // carries a Text and no Panel, so it doesn't intercept the tap.
             GameObject* label = engine::CreateUiObject("label", &b->gameObject());
             engine::RectOf(*label).Stretch();
             label->AddComponent<engine::Text>()->SetText("OK");
         },
         [](auto& r) { r.Tap(kCentre); },
         {"ok"}},
        {"the nearer canvas wins",
         [](test::UiWorld& w) {
             // Both canvases are measured from the camera, and distance 1 beats 20 although the
             // far canvas is created later.
             w.canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
             w.canvas->planeDistance = 1;
             w.AddButton("near", w.root(), {200, 100});
             engine::Canvas* far =
                 w.NewCanvas("far", engine::CanvasRenderMode::ScreenSpaceCamera, 20);
             w.AddButton("far", &far->gameObject(), {200, 100});
         },
         [](auto& r) { r.Tap(kCentre); },
         {"near"}},
        {"an overlay wins over a camera canvas",
         [](test::UiWorld& w) {
             w.AddButton("overlay", w.root(), {200, 100});
             engine::Canvas* cam =
                 w.NewCanvas("camera", engine::CanvasRenderMode::ScreenSpaceCamera, 1);
             w.AddButton("camera", &cam->gameObject(), {200, 100});
         },
         [](auto& r) { r.Tap(kCentre); },
         {"overlay"}},
        {"of two overlays alike, the one drawn later wins",
         [](test::UiWorld& w) {
             w.AddButton("first", w.root(), {200, 100});
             // Mode and distance are the same for both, so order decides: the canvas made last is
             // drawn last and hit first.
             engine::Canvas* later = w.NewCanvas("later", engine::CanvasRenderMode::Overlay);
             w.AddButton("later", &later->gameObject(), {200, 100});
         },
         [](auto& r) { r.Tap(kCentre); },
         {"later"}},
        {"padding widens the touch target",
         [](test::UiWorld& w) {
             w.AddButton("ok", w.root(), {200, 100})->hitPadding = 30;
         },
         [](auto& r) {
             // x = 480 is 20 past the button's right edge at 460. A hitPadding of 30 moves the
             // touch edge to 490, so this tap counts; the next row repeats it without padding and
             // gets nothing.
             r.Tap({360 + 120, 640});
         },
         {"ok"}},
        {"outside the rect without padding",
         one,
         [](auto& r) {
             r.Tap({360 + 120, 640});
         },
         {}},
    };
    for (const Case& c : cases) {
        test::UiWorld w;
        c.build(w);
        w.runner.Frames(1);
        c.play(w.runner);
        EXPECT_EQ(w.clicks, c.expected) << c.name;
    }
}

TEST(UiClick, HeldButtonLooksPressedUntilReleased) {
    test::UiWorld w;
    w.AddButton("ok", w.root(), {200, 100});
    w.runner.Frames(1);
    // Rect and colour are copied because DrawnBy returns a pointer into the last frame's command
    // list, which the frames run below replace.
    const engine::Rect normal = w.DrawnBy("ok")->rect;
    const engine::Color colour = w.DrawnBy("ok")->color;
    w.runner.Press(kCentre);
    w.runner.Move(kCentre);
    const engine::Rect held = w.DrawnBy("ok")->rect;
    // A held button is drawn smaller and darker, and shrinks about its own centre so that it
    // doesn't seem to shift.
    EXPECT_LT(held.w, normal.w);
    EXPECT_LT(w.DrawnBy("ok")->color.r, colour.r);
    EXPECT_NEAR(held.Center().x, normal.Center().x, 1e-3);
    w.runner.Release(kCentre);
    w.runner.Frames(1);
    EXPECT_EQ(w.DrawnBy("ok")->rect, normal);
}

TEST(UiClick, HandlerMayDestroyItsButton) {
    test::UiWorld w;
    engine::Button* b = w.AddButton("close", w.root(), {200, 100});
    // Replaces the recording handler that AddButton installed, so the key has to be pushed here.
    // That happens before DestroyNow, after which the button and whatever it owns must not be
    // touched; b dangles from then on.
    b->onClick = [&w](const std::string& key) {
        w.clicks.push_back(key);
        w.engine().DestroyNow(w.engine().Find("close"));
    };
    w.runner.Frames(1);
    w.runner.Tap(kCentre);
    w.runner.Tap(kCentre);
    EXPECT_EQ(w.clicks, Clicks{"close"});
    EXPECT_EQ(w.engine().Find("close"), nullptr);
}

// A canvas whose object is shown only later, hidden and shown again, or destroyed: touches find
// it exactly while it is shown.
TEST(UiClick, ACanvasTakesTouchesWhileShownWhenItWasMadeHidden) {
    test::UiWorld w;
    w.AddButton("under", w.root(), {200, 100});
    GameObject* later = engine::CreateUiObject("later", nullptr);
    // Deactivated before the Canvas is added, so the canvas starts on a hidden object and is first
    // shown by SetActive below.
    later->SetActive(false);
    later->AddComponent<engine::Canvas>();
    w.AddButton("over", later, {200, 100});
    w.runner.Frames(1);
    w.runner.Tap(kCentre);
    later->SetActive(true);
    w.runner.Frames(1);
    w.runner.Tap(kCentre);
    later->SetActive(false);
    w.runner.Frames(1);
    w.runner.Tap(kCentre);
    later->SetActive(true);
    w.runner.Frames(1);
    w.runner.Tap(kCentre);
    // Destroyed while shown, unlike the hiding above. The pointer must not be used afterwards, and
    // the next tap falls to the button underneath.
    w.engine().DestroyNow(later);
    w.runner.Frames(1);
    w.runner.Tap(kCentre);
    EXPECT_EQ(w.clicks, (Clicks{"under", "over", "under", "over", "under"}));
}

TEST(UiBlocking, TouchesOnUiDoNotReachTheBoard) {
    struct Case {
        const char* name;
        std::function<void(test::UiWorld&)> build;
        Vec2 at;
        bool blocked;
    };
    auto popup = [](test::UiWorld& w) {
        GameObject* blocker = w.Box("blocker", w.root(), {0.5f, 0.5f}, {1, 1});
        engine::RectOf(*blocker).Stretch();
        blocker->GetComponent<engine::Panel>()->color = {0, 0, 0, 0.5f};
        w.AddButton("ok", blocker, {200, 100});
    };
    auto buttons_only = [](test::UiWorld& w) { w.AddButton("hint", w.root(), {200, 100}); };
    const std::vector<Case> cases = {
        {"on a popup's blocker", popup, kAway, true},
        {"on a popup's button", popup, kCentre, true},
        {"on a layer button", buttons_only, kCentre, true},
        {"beside the layer buttons", buttons_only, kAway, false},
        {"popup hidden",
         [&](test::UiWorld& w) {
             popup(w);
             w.engine().Find("blocker")->SetActive(false);
         },
         kAway, false},
        {"a picture that is not a raycast target",
         [](test::UiWorld& w) {
             GameObject* deco = w.Box("deco", w.root(), {0.5f, 0.5f}, {1, 1});
             engine::RectOf(*deco).Stretch();
             deco->GetComponent<engine::Panel>()->raycastTarget = false;
         },
         kAway, false},
        {"a group that lets touches through",
         [&](test::UiWorld& w) {
             popup(w);
             // The group sits on the blocker but also covers the button inside it: the point is
             // over both, and neither claims the pointer.
             w.engine().Find("blocker")->AddComponent<engine::CanvasGroup>()->blocksRaycasts =
                 false;
         },
         kCentre, false},
        {"a faded popup still blocks",
         [&](test::UiWorld& w) {
             popup(w);
             // Alpha 0 makes the popup invisible but leaves it touchable, so a popup in the middle
             // of a fade goes on shielding the board. Letting touches through takes blocksRaycasts
             // = false or SetActive(false).
             w.engine().Find("blocker")->AddComponent<engine::CanvasGroup>()->alpha = 0;
         },
         kAway, true},
    };
    for (const Case& c : cases) {
        test::UiWorld w;
        c.build(w);
        w.runner.Move(c.at);
        EXPECT_EQ(w.engine().PointerOverBlockingUi(), c.blocked) << c.name;
    }
}

}  // namespace

namespace {

// A click that opens a client's screen while the UI is routing it, as the leaderboard button does.
TEST(UiClick, HandlerMayOpenAClientScreen) {
    test::UiWorld w;
    engine::Button* b = w.AddButton("open", w.root(), {200, 100});
    // Creates an object, registers a client screen and starts a tween from inside click delivery,
    // so these calls must not upset the loops that are running at that moment.
    b->onClick = [&w](const std::string& key) {
        w.clicks.push_back(key);
        GameObject* screen = w.engine().CreateObject("client screen");
        w.engine().clientScreens().Add(*screen->AddComponent<engine::Component>());
        engine::Tween::Scale(*screen, {1, 1, 1}, {2, 2, 2}, 10);
    };
    // Tweens run too, so more than one of the engine's systems is busy during the click.
    engine::Tween::Scale(b->gameObject(), {1, 1, 1}, {1, 1, 1}, 10);
    w.runner.Frames(1);
    w.runner.Tap(kCentre);
    w.runner.Frames(2);
    EXPECT_TRUE(w.engine().clientScreens().AnyOpen());
    // The button still exists and its own tween, from 1 to 1, hasn't shrunk it, so a second "open"
    // would be recorded here if the client's screen let the tap pass.
    w.runner.Tap(kCentre);
    EXPECT_EQ(w.clicks, Clicks{"open"}) << "the client's screen takes the second tap";
}

}  // namespace
