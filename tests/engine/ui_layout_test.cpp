/*
 * Places UI elements, runs frames and compares the results with rects, drawing order, alpha and
 * font sizes worked out by hand. The reference size is 720x1280; other screens scale by the
 * smaller of width / 720 and height / 1280, and the spare length goes to the canvas. Screen rects
 * are in pixels with y down, while anchors, pivots and offsets have y up. A frame has to run after
 * the scene is built or changed before DrawnBy or Drawn is read, since both look at the last
 * frame's commands.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/renderers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectOf;
using engine::Vec2;

void ExpectRect(Rect expected, Rect actual, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
    EXPECT_NEAR(actual.w, expected.w, 0.01) << what;
    EXPECT_NEAR(actual.h, expected.h, 0.01) << what;
}

TEST(UiLayout, ScreenRectsAcrossScreenSizes) {
    struct Case {
        const char* name;
        Vec2 screen;
        std::function<GameObject*(test::UiWorld&)> build;
        Rect expected;  // screen pixels, y down
    };
    // Place puts the pivot on the anchor, here the middle of the top edge: x = 720 / 2 - 100 = 260
    // and y = 20. On 1080x1280 the scale is min(1.5, 1) = 1 and the bar centres on 540, so x =
    // 440.
    auto top_bar = [](test::UiWorld& w) {
        return w.Box("bar", w.root(), {0.5f, 1}, {200, 100}, {0, -20});
    };
    // The offset counts up from the bottom. On 720x1600 the scale is 1 and the top edge lies at
    // 1600 - 10 - 50 = 1540; on 360x800 it is 0.5, which gives 800 - 5 - 25 = 770.
    auto corner = [](test::UiWorld& w) {
        return w.Box("corner", w.root(), {0, 0}, {100, 50}, {10, 10});
    };
    auto stretched = [](test::UiWorld& w) {
        GameObject* o = w.Box("fill", w.root(), {0.5f, 0.5f}, {1, 1});
        // The insets go left, bottom, right, top: 720 - 10 - 30 = 680 wide and 1280 - 20 - 40 =
        // 1220 high, starting at (10, 40).
        RectOf(*o).Stretch(10, 20, 30, 40);
        return o;
    };
    auto nested = [](test::UiWorld& w) {
        GameObject* parent = w.Box("parent", w.root(), {0.5f, 0.5f}, {400, 400});
        return w.Box("child", parent, {1, 1}, {100, 100});
    };
    auto custom_pivot = [](test::UiWorld& w) {
        GameObject* o = w.Box("pivoted", w.root(), {0.5f, 0.5f}, {200, 100});
        // The offset is set to zero after the pivot has changed, so the bottom-left corner lands
        // on the screen centre (360, 640) and the top edge is 100 higher, at 540.
        RectOf(*o).pivot = {0, 0};
        RectOf(*o).SetAnchoredPosition({0, 0});
        return o;
    };
    const std::vector<Case> cases = {
        {"top bar, reference screen", {720, 1280}, top_bar, {260, 20, 200, 100}},
        {"top bar, half-size screen", {360, 640}, top_bar, {130, 10, 100, 50}},
        {"top bar, large screen", {1080, 1920}, top_bar, {390, 30, 300, 150}},
        {"top bar, wide screen keeps height and centres",
         {1080, 1280},
         top_bar,
         {440, 20, 200, 100}},
        {"bottom-left corner on a tall screen", {720, 1600}, corner, {10, 1540, 100, 50}},
        {"bottom-left corner on a half-size tall screen", {360, 800}, corner, {5, 770, 50, 25}},
        {"stretched with insets", {720, 1280}, stretched, {10, 40, 680, 1220}},
        {"stretched on a wide screen takes the extra width",
         {1080, 1280},
         stretched,
         {10, 40, 1040, 1220}},
        {"child in the top-right corner of its parent", {720, 1280}, nested, {460, 440, 100, 100}},
        {"pivot at the bottom left sits on the anchor",
         {720, 1280},
         custom_pivot,
         {360, 540, 200, 100}},
    };
    for (const Case& c : cases) {
        test::UiWorld w(c.screen);
        GameObject* o = c.build(w);
        // Read before a frame has run on the new elements, so ScreenRect has to be right without
        // one; the drawn rect must then match the same numbers.
        ExpectRect(c.expected, RectOf(*o).ScreenRect(), c.name);
        w.runner.Frames(1);
        const engine::DrawCommand* drawn = w.DrawnBy(o->name());
        ASSERT_NE(drawn, nullptr) << c.name;
        ExpectRect(c.expected, drawn->rect, std::string(c.name) + " (drawn)");
    }
}

TEST(UiLayout, LocalPositionIsThePivotOffsetFromTheParentPivot) {
    test::UiWorld w({720, 1280});
    GameObject* o = w.Box("label", w.root(), {0.5f, 1}, {100, 100}, {0, -100});
    // The canvas has its pivot at its centre, so its top edge is at +640 and the offset of -100
    // gives 540.
    EXPECT_FLOAT_EQ(o->transform().localPosition.y, 640 - 100);

    // Moving the transform (as a position tween does) moves the element; its pivot is the top
    // edge, as Place puts it on the anchor.
    o->transform().localPosition.y = 500;
    EXPECT_FLOAT_EQ(RectOf(*o).anchoredPosition().y, -140);
    ExpectRect({310, 1280 / 2.0f - 500, 100, 100}, RectOf(*o).ScreenRect(), "moved");

    // A taller window keeps it the same distance below the top.
    w.runner.platform().SetScreenSize({720, 1600});
    w.runner.Frames(1);
    // The offset from the anchor is what survives a resize; the local position is worked out anew
    // from it, 800 - 140 = 660.
    EXPECT_FLOAT_EQ(RectOf(*o).anchoredPosition().y, -140);
    EXPECT_FLOAT_EQ(o->transform().localPosition.y, 800 - 140);
    ExpectRect({310, 140, 100, 100}, RectOf(*o).ScreenRect(), "after resize");
}

TEST(UiLayout, TurnsAndScalesNarrowTheDrawnRect) {
    struct Case {
        const char* name;
        engine::Vec3 euler;
        engine::Vec3 scale;
        bool drawn;
        float width;
        float height;
    };
    // A turn scales the side across its axis by the cosine: cos 60 = 0.5 makes 200 into 100 or 100
    // into 50, and at 90 degrees there is nothing left to draw.
    const std::vector<Case> cases = {
        {"plain", {0, 0, 0}, {1, 1, 1}, true, 200, 100},
        {"turned 60 degrees about y", {0, 60, 0}, {1, 1, 1}, true, 100, 100},
        {"turned 60 degrees about x", {60, 0, 0}, {1, 1, 1}, true, 200, 50},
        {"edge-on about y", {0, 90, 0}, {1, 1, 1}, false, 0, 0},
        {"half scale", {0, 0, 0}, {0.5f, 0.5f, 1}, true, 100, 50},
        {"zero scale x vanishes", {0, 0, 0}, {0, 1, 0}, false, 0, 0},
    };
    for (const Case& c : cases) {
        test::UiWorld w;
        GameObject* o = w.Box("panel", w.root(), {0.5f, 0.5f}, {200, 100});
        o->transform().localEulerAngles = c.euler;
        o->transform().localScale = c.scale;
        w.runner.Frames(1);
        const engine::DrawCommand* d = w.DrawnBy("panel");
        ASSERT_EQ(d != nullptr, c.drawn) << c.name;
        if (!d) continue;
        EXPECT_NEAR(d->rect.w, c.width, 0.05) << c.name;
        EXPECT_NEAR(d->rect.h, c.height, 0.05) << c.name;
        EXPECT_NEAR(d->rect.Center().x, 360, 0.05) << c.name;
        EXPECT_NEAR(d->rect.Center().y, 640, 0.05) << c.name;
    }
}

TEST(UiLayout, DrawsParentsBeforeChildrenSkippingInactiveAndFadingGroups) {
    test::UiWorld w;
    GameObject* parent = w.Box("parent", w.root(), {0.5f, 0.5f}, {400, 400});
    GameObject* a = w.Box("a", parent, {0.5f, 0.5f}, {100, 100});
    w.Box("a.child", a, {0.5f, 0.5f}, {50, 50});
    GameObject* hidden = w.Box("hidden", parent, {0.5f, 0.5f}, {100, 100});
    w.Box("hidden.child", hidden, {0.5f, 0.5f}, {50, 50});
    w.Box("b", parent, {0.5f, 0.5f}, {100, 100});
    hidden->SetActive(false);
    // The group's alpha multiplies into the panels below it: a gets 0.5 * 0.8 = 0.4, and b, which
    // keeps the default panel colour, gets 0.5.
    parent->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    a->GetComponent<engine::Panel>()->color = {1, 0, 0, 0.8f};
    w.runner.Frames(1);
    EXPECT_EQ(w.Drawn(), (std::vector<std::string>{"parent", "a", "a.child", "b"}));
    EXPECT_NEAR(w.DrawnBy("a")->color.a, 0.4, 1e-5);
    EXPECT_NEAR(w.DrawnBy("b")->color.a, 0.5, 1e-5);

    parent->GetComponent<engine::CanvasGroup>()->alpha = 0;
    w.runner.Frames(1);
    EXPECT_TRUE(w.Drawn().empty());
}

TEST(UiLayout, CanvasesLieInFrontOfOrBehindTheWorldByDistance) {
    struct Case {
        const char* name;
        engine::CanvasRenderMode mode;
        float distance;
        std::vector<std::string> order;
    };
    using Mode = engine::CanvasRenderMode;
    // The camera stands at z -10, so the plane z = 0 is 10 away, between distances 1 and 20. What
    // lies further off is drawn first. The overlay row uses distance 20 to show that its mode
    // ignores the distance.
    const std::vector<Case> cases = {
        {"distance 1 covers the board", Mode::ScreenSpaceCamera, 1, {"sprite", "ui"}},
        {"distance 20 lies behind the board", Mode::ScreenSpaceCamera, 20, {"ui", "sprite"}},
        {"an overlay is in front", Mode::Overlay, 20, {"sprite", "ui"}},
    };
    for (const Case& c : cases) {
        test::UiWorld w({720, 1280}, c.mode);
        w.canvas->planeDistance = c.distance;
        w.Box("ui", w.root(), {0.5f, 0.5f}, {100, 100});
        GameObject* sprite = w.engine().CreateObject("sprite");
        auto* r = sprite->AddComponent<engine::SpriteRenderer>();
        r->sprite = std::make_shared<engine::Image>(2, 2);
        w.runner.Frames(1);
        EXPECT_EQ(w.Drawn(), c.order) << c.name;
    }
}

TEST(UiLayout, SwitchingDistanceMovesThePopupLayerOverTheBoard) {
    test::UiWorld w({720, 1280}, engine::CanvasRenderMode::ScreenSpaceCamera);
    w.canvas->planeDistance = 20;
    w.Box("popup", w.root(), {0.5f, 0.5f}, {100, 100});
    GameObject* sprite = w.engine().CreateObject("dot");
    sprite->AddComponent<engine::SpriteRenderer>()->sprite = std::make_shared<engine::Image>(2, 2);
    w.runner.Frames(1);
    EXPECT_EQ(w.Drawn(), (std::vector<std::string>{"popup", "dot"}));
    // A changed distance takes effect at the next frame, with no need to rebuild the canvas.
    w.canvas->planeDistance = 1;
    w.runner.Frames(1);
    EXPECT_EQ(w.Drawn(), (std::vector<std::string>{"dot", "popup"}));
}

TEST(UiText, ShrinksToFitItsBoxWithTheInstalledMeasurer) {
    test::UiWorld w({360, 640});
    // Every character is exactly one em wide and one em tall.
    engine::SetTextMeasurer(w.engine(), [](const std::string& s, float px, bool) {
        return Vec2{px * static_cast<float>(s.size()), px};
    });
    struct Case {
        const char* name;
        std::string text;
        Vec2 box;
        bool wrap;
        float max_size;  // fitted size must not exceed
        float min_size;  // and should not fall below
    };
    // The long line is bound by 200 / 10 characters = 20, and "a" by its box height of 10. Wrapped
    // at 25, four words of four characters fill four lines of 100, which together are just as high
    // as the box. min_size leaves room for a fit that stops a little short of the limit.
    const std::vector<Case> cases = {
        {"short text keeps its size", "ab", {200, 100}, false, 32, 32},
        {"long line shrinks to the width", "abcdefghij", {200, 100}, false, 20, 19},
        {"tall box limits by height", "a", {200, 10}, false, 10, 9.5f},
        {"wrapped words share lines", "aaaa bbbb cccc dddd", {100, 100}, true, 25, 20},
        {"a word wider than the box shrinks even when wrapping",
         "abcdefghij",
         {100, 200},
         true,
         10,
         9.5f},
    };
    for (const Case& c : cases) {
        GameObject* o = engine::CreateUiObject(c.name, w.root());
        RectOf(*o).Place({0.5f, 0.5f}, c.box);
        auto* t = o->AddComponent<engine::Text>();
        t->fontSize = 32;
        t->wrap = c.wrap;
        t->SetText(c.text);
        const float fitted = t->FittedFontSize();
        EXPECT_LE(fitted, c.max_size + 1e-3) << c.name;
        EXPECT_GE(fitted, c.min_size - 1e-3) << c.name;
        w.runner.Frames(1);
        const engine::DrawCommand* d = w.DrawnBy(c.name);
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_EQ(d->text, c.text);
        // The fitted size is in reference units and the command's in pixels; this screen's scale
        // is 360 / 720 = 0.5.
        EXPECT_NEAR(d->font_size, fitted * 0.5f, 1e-3) << c.name << ": scaled to the screen";
        // The rows share one world, whose engine got the measurer once, so each label is hidden to
        // keep it out of later frames.
        o->SetActive(false);
    }
}

}  // namespace
