// While the board stands, the frame carries what a press on each dot would draw there, so the
// press finds those pictures made; what the window shows is the same either way.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/draw_list_raster.h"
#include "support/game_fixture.h"

namespace {

using test::GameFixture;

// The board's stroke object, whose line a press grows.
constexpr const char* kStroke = "FollowLine";

// The game's frames through two rasterisers, one of them blind to what comes ahead.
struct TwoRasterisers {
    engine::FrameRasterizer ahead{{.only_changed = true}};
    engine::FrameRasterizer without{{.only_changed = true}};

    // The layers each made for this frame, after checking that they show the same bytes.
    std::pair<std::uint64_t, std::uint64_t> Frame(const engine::DrawList& list) {
        engine::DrawList bare = list;
        bare.ahead.clear();
        const auto a = ahead.cache().misses(), w = without.cache().misses();
        EXPECT_EQ(ahead.Rasterize(list).rgba, without.Rasterize(bare).rgba);
        return {ahead.cache().misses() - a, without.cache().misses() - w};
    }
};

TEST(PressAhead, APressFindsItsLitDotAndMarkerMadeWhileTheBoardStood) {
    GameFixture f(GameFixture::Start::FirstScene, {450, 800});
    f.Open(0);
    TwoRasterisers r;
    r.Frame(f.runner.platform().lastFrame());
    EXPECT_TRUE(f.runner.platform().lastFrame().ahead.empty())
        << "before a stroke there is no marker to put anywhere";
    f.TapDot("01");
    r.Frame(f.runner.platform().lastFrame());
    // The marker breathes on the first dot: the frames change, and the sprites ahead are made.
    for (int i = 0; i < 40; ++i) {
        f.runner.Frames(1);
        r.Frame(f.runner.platform().lastFrame());
    }
    // Level 1 is a triangle: from "01" the edges to "00" and "02" are open, each dot unlit.
    std::vector<std::string> sources;
    for (const auto& cmd : f.runner.platform().lastFrame().ahead) sources.push_back(cmd.source);
    EXPECT_EQ(sources, (std::vector<std::string>{"00", "00", "02", "02", kStroke, kStroke}));

    f.runner.Press(f.ScreenOfDot("00"));
    ASSERT_EQ(f.board().tmpList.size(), 2u) << "the press did not draw the edge";
    const auto [made, made_without] = r.Frame(f.runner.platform().lastFrame());
    EXPECT_EQ(made_without - made, 2u) << "the lit dot and its marker were not found made";
    f.runner.Release(f.ScreenOfDot("00"));
    r.Frame(f.runner.platform().lastFrame());
    // From "00" only the edge to "02" is left ("01" is lit, and its edge is drawn).
    sources.clear();
    for (const auto& cmd : f.runner.platform().lastFrame().ahead) sources.push_back(cmd.source);
    EXPECT_EQ(sources, (std::vector<std::string>{"02", "02", kStroke}));
    // The stroke ahead is the one the press on "02" draws.
    const engine::DrawCommand ahead = f.runner.platform().lastFrame().ahead.back();
    for (int i = 0; i < 40; ++i) {
        f.runner.Frames(1);
        r.Frame(f.runner.platform().lastFrame());
    }
    f.runner.Press(f.ScreenOfDot("02"));
    ASSERT_EQ(f.board().tmpList.size(), 3u) << "the press did not draw the edge";
    r.Frame(f.runner.platform().lastFrame());
    bool drawn = false;
    for (const auto& cmd : f.runner.platform().lastFrame().commands)
        if (cmd.source == kStroke) drawn = cmd.points == ahead.points && cmd.width == ahead.width;
    EXPECT_TRUE(drawn) << "the press drew another stroke than the one ahead";
    f.runner.Release(f.ScreenOfDot("02"));
    for (int i = 0; i < 20; ++i) {
        f.runner.Frames(1);
        r.Frame(f.runner.platform().lastFrame());
    }
}

TEST(PressAhead, NothingAheadOnceTheLevelIsDone) {
    GameFixture f(GameFixture::Start::FirstScene, {450, 800});
    f.Open(0);
    for (const char* dot : {"01", "00", "02", "01"}) f.TapDot(dot);
    ASSERT_TRUE(f.board().gameOver);
    f.runner.Frames(1);
    EXPECT_TRUE(f.runner.platform().lastFrame().ahead.empty());
}

}  // namespace
