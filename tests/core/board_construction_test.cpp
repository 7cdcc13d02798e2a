/*
 * Opens levels by their zero-based index and checks the board that MainScript has built before any
 * touch. The dots, the figure's line and the level's codes are compared with the BasicStuff
 * catalogue or with values written out here. Further tests cover the start marker, which depends
 * on the mode, and indexes that have no catalogue entry.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/point_cell.h"
#include "board_fixture.h"
#include "engine/physics.h"

namespace {

using engine::Vec3;
using test::BoardFixture;
using test::Near;

TEST(BoardConstruction, LevelOneDotsFigureAndStroke) {
    BoardFixture f;
    f.Open(0);
    MainScript& b = f.board();
    // Expected positions are offsets from MapParent in x and y, while the dots' own z must be 0
    // wherever the parent lies.
    const Vec3 origin = b.MapParent->transform().position();

    ASSERT_EQ(b.mapObject.size(), 3u);
    const std::vector<Vec3> expected = {{0, 2, 0}, {-2, -2, 0}, {2, -2, 0}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        engine::GameObject* dot = b.mapObject[i].get();
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->name(), core::DotName(static_cast<int>(i)));
        EXPECT_EQ(dot->parent(), b.MapParent.get());
        EXPECT_TRUE(Near(dot->transform().position(),
                         {origin.x + expected[i].x, origin.y + expected[i].y, 0}));
        // The ray must find the dot by its own name and tag, so both sit on the root.
        EXPECT_EQ(dot->tag(), "TAG");
        EXPECT_NE(dot->GetComponent<engine::Collider>(), nullptr);
        EXPECT_NE(dot->GetComponent<PointCell>(), nullptr);
    }

    // Three codes make four points, because the walk adds its starting dot: 0001, 0102 and 0200
    // read as 00, 01, 02 and back to 00.
    ASSERT_EQ(b.pathLine->positionCount(), 4);
    const char* walk[] = {"00", "01", "02", "00"};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(b.pathLine->GetPosition(i), f.WorldOf(walk[i]))) << "point " << i;

    EXPECT_EQ(b.pairLevel, (std::vector<std::string>{"0001", "0102", "0200"}));
    EXPECT_EQ(b.followline->positionCount(), 1);
    EXPECT_TRUE(b.tmpList.empty());
    EXPECT_FALSE(b.gameOver);
    EXPECT_EQ(b.time, 0);
    EXPECT_FALSE(b.currentSpark);
    EXPECT_FALSE(b.startPoint);
}

// Either hint or key is enough to bring up the marker, and without both there is none. Level 92
// shows that the marked dot depends on the level.
TEST(BoardConstruction, StartMarkerByMode) {
    struct Case {
        const char* name;
        int level;
        bool hint, key;
        std::optional<std::string> markedDot;
    };
    const std::vector<Case> cases = {
        {"level 6, hint", 5, true, false, "03"},
        {"level 6, key", 5, false, true, "03"},
        {"level 6, both", 5, true, true, "03"},
        {"level 6, neither", 5, false, false, std::nullopt},
        {"level 92 starts on 10, hint", 91, true, false, "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps a marker from one mode out of the next.
        BoardFixture f;
        f.Open(c.level, c.hint, c.key);
        MainScript& b = f.board();
        if (!c.markedDot) {
            EXPECT_FALSE(b.currentSpark);
            continue;
        }
        // Stops the test here if there is no marker, since the lines below reach through it.
        ASSERT_TRUE(b.currentSpark);
        EXPECT_EQ(b.currentSpark->parent(), f.Dot(*c.markedDot));
        // The marker is a child of the dot, so this local position puts it right on the dot in x
        // and y, shifted only in z.
        EXPECT_TRUE(Near(b.currentSpark->transform().localPosition, {0, 0, -1}));
        EXPECT_FALSE(b.nextSolutions);
    }
}

TEST(BoardConstruction, FigureWalksTheCodesClosedOrOpen) {
    struct Case {
        int level;
        bool closed;
    };
    for (const Case c : {Case{0, true}, Case{45, false}, Case{5, false}}) {
        SCOPED_TRACE(c.level + 1);
        BoardFixture f;
        f.Open(c.level);
        MainScript& b = f.board();
        const auto path = BoardFixture::SolutionPath(c.level);
        const int edges = static_cast<int>(BasicStuff::_pairLevel()[c.level].size());
        // A walk over n codes has n + 1 points. This must hold before the loop below reads points
        // up to index `edges`.
        ASSERT_EQ(b.pathLine->positionCount(), edges + 1);
        EXPECT_EQ(b.mapObject.size(), BasicStuff::_level()[c.level].size());
        for (int i = 0; i <= edges; ++i)
            EXPECT_TRUE(Near(b.pathLine->GetPosition(i), f.WorldOf(path[i]))) << "point " << i;
        // A figure is closed when its last point falls on its first, as in level 1, where the walk
        // ends on 00 again.
        const bool closed = Near(b.pathLine->GetPosition(0), b.pathLine->GetPosition(edges));
        EXPECT_EQ(closed, c.closed);
    }
}

TEST(BoardConstruction, LevelFortySixIsOneOpenPathThroughEveryDot) {
    BoardFixture f;
    f.Open(45);
    MainScript& b = f.board();
    EXPECT_EQ(b.mapObject.size(), 18u);
    EXPECT_EQ(b.pairLevel.size(), 17u);
    const auto path = BoardFixture::SolutionPath(45);
    std::vector<std::string> sorted = path;
    // std::unique drops only neighbouring equals, so the names are sorted first. Seventeen codes
    // give a walk of eighteen points; with no name repeated, it meets each of the eighteen dots
    // once.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "a dot is visited twice";
}

}  // namespace

// A stored list may hold more records than the catalogue (or a record numbered 0), and the
// screens step through the list: such an index must never index the catalogue.
TEST(BoardConstruction, AnIndexOutsideTheCatalogueBuildsNoBoard) {
    for (const int index : {92, 94, -1}) {
        SCOPED_TRACE(index);
        BoardFixture f;
        // Set before Open, so that 92 and 94 are valid places in the stored list of 95 and only
        // the catalogue lacks them. Index -1 lies outside both.
        GS::Inst->_detail._levelList.resize(95, Level{0, 0, true});
        f.Open(index);
        MainScript& b = f.board();
        EXPECT_TRUE(b.mapObject.empty());
        EXPECT_TRUE(b.pairLevel.empty());
        // Both lines keep a single point, so they have no segment to show.
        EXPECT_EQ(b.pathLine->positionCount(), 1);
        EXPECT_EQ(b.followline->positionCount(), 1);
        EXPECT_TRUE(b.gameOver) << "nothing to stroke";
        // The message counts levels from 1: index 92 is logged as level 93, and -1 as level 0.
        EXPECT_TRUE(f.runner.engine().log().Contains(
            "level " + std::to_string(index + 1) + " is not in the catalogue; no board is built"));
        // Touches find no dot and start nothing.
        f.runner.Tap(f.ScreenOfWorld({0, 0, 0}));
        f.runner.Advance(1.5);
        EXPECT_TRUE(b.tmpList.empty());
        EXPECT_EQ(b.time, 0);
    }
}
