/*
 * Exercises a three-column scrolling grid with simulated drags, taps, wheel steps and scroll bar
 * moves. Grid builds the scene and runs one frame, so a test starts with the content laid out and
 * scrolled to the top. Results are read mainly from offset(), 0 at the top and kMaxScroll at the
 * bottom, and from clicks, since a finger put down on a cell may turn into a tap or a drag. The
 * viewport spans y 240 to 1040, and at 720x1280 one unit is one pixel.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_view.h"
#include "ui_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Thirty 200x200 cells in three columns inside a 720x800 viewport at the centre of the screen:
// content 20 + 10 rows of 200 + 9 gaps of 20 + 20 = 2220 high, so it scrolls by 2220 - 800.
struct Grid : test::UiWorld {
    static constexpr float kMaxScroll = 2220 - 800;
    engine::ScrollView view;
    GameObject* area = nullptr;

    Grid() {
        area = Box("area", root(), {0.5f, 0.5f}, {720, 800});
        area->GetComponent<engine::Panel>()->raycastTarget = false;
        view = engine::BuildScrollView(area, "levels", 3, {200, 200}, {20, 20});
        // The 1x1 size doesn't matter: the grid lays its children out as 200x200 cells in the
        // order they are added.
        for (int i = 1; i <= 30; ++i) AddButton("cell" + std::to_string(i), &content(), {1, 1});
        runner.Frames(1);
    }
    GameObject& content() { return view.content->gameObject(); }
    float offset() { return view.content->anchoredPosition().y; }
    Vec2 CentreOf(const std::string& name) {
        return engine::RectOf(*engine().Find(name)).ScreenCenter();
    }
    void Settle() { runner.Advance(3); }
};

TEST(UiScroll, GridPlacesCellsInRowsAndGrowsTheContent) {
    Grid g;
    EXPECT_FLOAT_EQ(g.view.content->size().y, 2220);
    // The 696-wide viewport (scroll bar beside it) centres the 640-wide block of columns.
    const float left = (720 - 16 - 640) / 2.0f;
    struct Case {
        const char* cell;
        Vec2 centre;
    };
    // left is 32, and columns and rows repeat every 220. cell4 starts the second row at y = 580,
    // and cell30 ends the tenth at 2340, far below the screen, since clipping doesn't affect
    // positions.
    const std::vector<Case> cases = {
        {"cell1", {left + 100, 240 + 20 + 100}},
        {"cell3", {left + 2 * 220 + 100, 240 + 20 + 100}},
        {"cell4", {left + 100, 240 + 20 + 220 + 100}},
        {"cell30", {left + 2 * 220 + 100, 240 + 20 + 9 * 220 + 100}},
    };
    for (const Case& c : cases) {
        const Vec2 got = g.CentreOf(c.cell);
        EXPECT_NEAR(got.x, c.centre.x, 0.01) << c.cell;
        EXPECT_NEAR(got.y, c.centre.y, 0.01) << c.cell;
    }
    // A cell added later joins the end.
    g.AddButton("cell31", &g.content(), {1, 1});
    g.runner.Frames(1);
    EXPECT_FLOAT_EQ(g.view.content->size().y, 2220 + 220);
}

TEST(UiScroll, DragScrollsAndCancelsTheClick) {
    Grid g;
    const Vec2 start = g.CentreOf("cell4");
    g.runner.Press(start);
    for (int i = 1; i <= 6; ++i) g.runner.Move({start.x, start.y - 50.0f * i});
    // Held still before letting go: no glide.
    g.runner.Frames(0);
    for (int i = 0; i < 10; ++i) g.runner.Move({start.x, start.y - 300});
    g.runner.Release({start.x, start.y - 300});
    EXPECT_NEAR(g.offset(), 300, 1);
    g.Settle();
    EXPECT_NEAR(g.offset(), 300, 1);
    // cell4 moved up 300 along with the finger, so the release is still over it; the click is
    // missing because of the drag, not because of where the finger ended.
    EXPECT_TRUE(g.clicks.empty());
}

TEST(UiScroll, SmallWobbleIsStillATap) {
    Grid g;
    const Vec2 at = g.CentreOf("cell5");
    g.runner.Press(at);
    // About 6.4 px from the press (16 + 25 = 41, square root), too little to count as a drag.
    g.runner.Move({at.x + 4, at.y - 5});
    g.runner.Release({at.x + 4, at.y - 5});
    EXPECT_EQ(g.clicks, std::vector<std::string>{"cell5"});
    EXPECT_FLOAT_EQ(g.offset(), 0);
}

TEST(UiScroll, FlickGlidesAndSlowsDown) {
    Grid g;
    const Vec2 start{300, 900};
    g.runner.Drag({start, {300, 700}}, 4);  // 200 px in four frames: a flick
    const float released = g.offset();
    g.runner.Frames(10);
    const float soon = g.offset();
    EXPECT_GT(soon, released + 20);
    g.runner.Advance(0.5);
    const float later = g.offset();
    g.runner.Advance(0.5);
    EXPECT_LT(g.offset() - later, later - soon) << "slows down";
    g.Settle();
    EXPECT_FLOAT_EQ(g.view.scroll->velocity(), 0);
    EXPECT_LE(g.offset(), Grid::kMaxScroll);
}

TEST(UiScroll, EndsSpringBackOrClamp) {
    for (bool elastic : {true, false}) {
        Grid g;
        g.view.scroll->elastic = elastic;
        g.runner.Press({300, 500});
        float lowest = 0;
        for (int i = 1; i <= 8; ++i) {
            // At the top a downward pull takes the offset below 0. The finger travels 400 in all;
            // elastic content follows it part of the way, clamped content stays at 0.
            g.runner.Move({300, 500 + 50.0f * i});  // pull down at the top
            lowest = std::min(lowest, g.offset());
        }
        g.runner.Release({300, 900});
        if (elastic) {
            EXPECT_LT(lowest, -20) << "overscroll follows the finger";
            EXPECT_GT(lowest, -400) << "but less than the finger moved";
        } else {
            EXPECT_FLOAT_EQ(lowest, 0);
        }
        g.Settle();
        EXPECT_FLOAT_EQ(g.offset(), 0) << (elastic ? "elastic" : "clamped");
    }
}

TEST(UiScroll, WheelStepsWithinTheEnds) {
    Grid g;
    auto wheel = [&](float steps) {
        // The wheel value goes into the next input, and the Move delivers it with the pointer over
        // the viewport. Negative steps scroll down, and both ends clamp: -100 stops at 1420.
        g.runner.platform().nextInput().wheel = steps;
        g.runner.Move({300, 600});
    };
    wheel(-2);
    EXPECT_FLOAT_EQ(g.offset(), 2 * g.view.scroll->wheelStep);
    wheel(1);
    EXPECT_FLOAT_EQ(g.offset(), g.view.scroll->wheelStep);
    wheel(5);
    EXPECT_FLOAT_EQ(g.offset(), 0);
    wheel(-100);
    EXPECT_FLOAT_EQ(g.offset(), Grid::kMaxScroll);
    // Outside the scroll view the wheel does nothing.
    g.runner.platform().nextInput().wheel = 3;
    g.runner.Move({300, 100});
    EXPECT_FLOAT_EQ(g.offset(), Grid::kMaxScroll);
}

TEST(UiScroll, TapOnACellAfterScrolling) {
    Grid g;
    // cell19 starts below the viewport: not reachable until scrolled into view.
    const Vec2 hidden = g.CentreOf("cell19");
    ASSERT_GT(hidden.y, 1040);
    // cell19 begins the seventh row, at y = 240 + 20 + 6 * 220 + 100 = 1680. The tap is kept on
    // the screen at 1279, which is still below the viewport's end at 1040.
    g.runner.Tap({hidden.x, std::min(hidden.y, 1279.0f)});
    EXPECT_TRUE(g.clicks.empty());

    g.runner.Drag({{300, 900},
                   {300, 850},
                   {300, 800},
                   {300, 750},
                   {300, 700},
                   {300, 650},
                   {300, 600},
                   {300, 550},
                   {300, 500},
                   {300, 450}},
                  3);
    g.Settle();
    // The 450 px drag alone would leave the cell at 1230, so the glide after release has to carry
    // it into view; its position is therefore read again after settling.
    const Vec2 now = g.CentreOf("cell19");
    ASSERT_LT(now.y, 1000);
    ASSERT_GT(now.y, 280);
    g.runner.Tap(now);
    EXPECT_EQ(g.clicks, std::vector<std::string>{"cell19"});
}

TEST(UiScroll, ClipsToTheViewport) {
    Grid g;
    std::vector<engine::DrawCommand::Kind> kinds;
    const auto& commands = g.engine().lastFrame().commands;
    // commands.size() stands for "not found". The assert guards commands[push] below, and a
    // missing cell1 fails the check against pop.
    size_t push = commands.size(), pop = commands.size(), cell = commands.size();
    for (size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].kind == engine::DrawCommand::Kind::ClipPush) push = i;
        if (commands[i].kind == engine::DrawCommand::Kind::ClipPop) pop = i;
        if (commands[i].source == "cell1") cell = i;
    }
    ASSERT_LT(push, commands.size());
    EXPECT_LT(push, cell);
    EXPECT_LT(cell, pop);
    const engine::Rect clip = commands[push].rect;
    EXPECT_NEAR(clip.y, 240, 0.01);
    EXPECT_NEAR(clip.h, 800, 0.01);
    EXPECT_NEAR(clip.w, 720 - 16, 0.01);
}

TEST(UiScroll, ScrollbarShowsAndSetsThePosition) {
    Grid g;
    engine::Scrollbar& bar = *g.view.scrollbar;
    // The bar's value runs against the offset: 1 at the top, 0 at the bottom.
    EXPECT_FLOAT_EQ(bar.value, 1);
    EXPECT_NEAR(bar.handleSize, 800.0f / 2220, 1e-4);
    const engine::Rect top = engine::RectOf(bar.handle->gameObject()).ScreenRect();
    EXPECT_NEAR(top.y, 240, 0.01);

    g.view.scroll->SetVerticalNormalizedPosition(0);
    g.runner.Frames(1);
    EXPECT_FLOAT_EQ(g.offset(), Grid::kMaxScroll);
    EXPECT_FLOAT_EQ(bar.value, 0);
    const engine::Rect bottom = engine::RectOf(bar.handle->gameObject()).ScreenRect();
    EXPECT_NEAR(bottom.y + bottom.h, 1040, 0.01);

    // Dragging the handle back up by its free travel returns to the top.
    const float travel = 800 * (1 - bar.handleSize);
    // The handle is 800 * 800 / 2220, about 288 high, which leaves about 512 of travel; dragging
    // it over that stretch moves the content by the full 1420.
    const Vec2 grab = bottom.Center();
    g.runner.Drag({grab, {grab.x, grab.y - travel}}, 4);
    g.runner.Frames(1);
    EXPECT_NEAR(g.offset(), 0, 0.5);
    EXPECT_TRUE(g.clicks.empty());
}

}  // namespace
