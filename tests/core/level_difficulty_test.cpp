#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/level_difficulty.h"

namespace {

using core::LevelData;

LevelData Triangle() {
    return {1, {{0, 2}, {-2, -2}, {2, -2}}, {"0001", "0102", "0200"}};
}

// A triangle with a tail: from the tail's end every attempt gets through; from the triangle's
// corner the tail is one of three edges on offer and a dead end while the triangle is undrawn.
LevelData Kite() {
    return {2, {{0, 2}, {-2, 0}, {2, 0}, {0, -2.5}}, {"0300", "0001", "0102", "0200"}};
}

// A square with a roof: the odd dots are the eaves, neither of them a line end.
LevelData House() {
    return {3,
            {{-2, -2}, {2, -2}, {2, 1}, {-2, 1}, {0, 2.8}},
            {"0203", "0300", "0001", "0102", "0204", "0403"}};
}

LevelData Path() {
    return {4, {{-2, 0}, {-1, 1}, {0, 0}, {1, 1}, {2, 0}}, {"0001", "0102", "0203", "0304"}};
}

// Two triangles meeting at a dot. From the waist nothing can go wrong; from a tip, at the waist
// one of the three edges on offer ends the stroke with the other triangle undrawn.
LevelData Bowtie() {
    return {5,
            {{0, 0}, {-2, 1}, {-2, -1}, {2, 1}, {2, -1}},
            {"0102", "0200", "0003", "0304", "0400", "0001"}};
}

TEST(LevelDifficulty, PartsOfSmallFigures) {
    struct Case {
        const char* name;
        LevelData level;
        double stuck;
        double startBits;
        double freeMoves;
        double forcedMoves;
        bool closed;
    };
    const Case cases[] = {
        // Every dot starts, the first move has two edges on offer and none is wrong.
        {"triangle", Triangle(), 0, 0, 1, 2, true},
        // Half the attempts start at the corner and then get stuck one time in three.
        {"kite", Kite(), 1.0 / 6, 0, 1, 3, false},
        // Five dots, two of them starts: log2(5 / 2) bits to find one.
        {"house", House(), 0, std::log2(2.5), 2, 4, false},
        {"path", Path(), 0, 0, 0, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        const auto d = core::MeasureDifficulty(c.level, &why);
        ASSERT_TRUE(d) << why;
        EXPECT_NEAR(d->stuck, c.stuck, 1e-9);
        EXPECT_NEAR(d->luckBits, -std::log2(1 - c.stuck), 1e-9);
        EXPECT_NEAR(d->startBits, c.startBits, 1e-9);
        EXPECT_NEAR(d->freeMoves, c.freeMoves, 1e-9);
        EXPECT_NEAR(d->forcedMoves, c.forcedMoves, 1e-9);
        EXPECT_EQ(d->closed, c.closed);
        const double edges = static_cast<double>(c.level.edges.size());
        EXPECT_NEAR(d->score, 10 * d->luckBits + 2 * d->startBits + 0.5 * edges, 1e-9);
    }
}

TEST(LevelDifficulty, CountsTrapsAlongSolutions) {
    const auto kite = core::MeasureDifficulty(Kite());
    ASSERT_TRUE(kite);
    // Only a start at the corner meets the tail while the triangle is undrawn.
    EXPECT_NEAR(kite->traps, 0.5, 1e-9);

    // Four starts in five are tips, each meeting one trap and failing one time in three.
    const auto bowtie = core::MeasureDifficulty(Bowtie());
    ASSERT_TRUE(bowtie);
    EXPECT_TRUE(bowtie->closed);
    EXPECT_NEAR(bowtie->traps, 0.8, 0.01);
    EXPECT_NEAR(bowtie->stuck, 0.8 / 3, 0.01);
}

TEST(LevelDifficulty, IsTheSameForTheSameFigureEveryTime) {
    LevelData a = Bowtie();
    LevelData b = Bowtie();
    b.number = 77;
    const auto first = core::MeasureDifficulty(a);
    const auto again = core::MeasureDifficulty(b);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->score, again->score);
    EXPECT_EQ(first->stuck, again->stuck);
    EXPECT_EQ(first->traps, again->traps);
    EXPECT_EQ(first->freeMoves, again->freeMoves);
}

TEST(LevelDifficulty, MoreTrapsScoreHigher) {
    // The same five dots and six edges: the house has no wrong turn, the bowtie has some.
    const auto house = core::MeasureDifficulty(House());
    const auto bowtie = core::MeasureDifficulty(Bowtie());
    ASSERT_TRUE(house && bowtie);
    EXPECT_GT(bowtie->luckBits, house->luckBits + 0.1);
}

TEST(LevelDifficulty, RefusesFiguresWithoutOneStroke) {
    struct Case {
        const char* name;
        LevelData level;
        const char* reason;
    };
    const Case cases[] = {
        {"no edges", {1, {{0, 0}, {1, 0}}, {}}, "has no edges"},
        {"bad code", {1, {{0, 0}, {1, 0}}, {"00x1"}}, "edge \"00x1\" does not join two"},
        {"missing dot", {1, {{0, 0}, {1, 0}}, {"0002"}}, "edge \"0002\" does not join two"},
        {"loop", {1, {{0, 0}, {1, 0}}, {"0001", "0101"}}, "edge \"0101\" does not join two"},
        {"repeat", {1, {{0, 0}, {1, 0}}, {"0001", "0100"}}, "edge 0100 repeats an edge"},
        {"apart",
         {1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {"0001", "0203"}},
         "is not one connected figure"},
        {"lonely dot", {1, {{0, 0}, {1, 0}, {2, 0}}, {"0001"}}, "is not one connected figure"},
        {"star",
         {1, {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}, {"0001", "0002", "0003", "0004"}},
         "has 4 dots of odd degree"},
        {"too many dots", {1, std::vector<engine::Vec2>(101), {"0001"}}, "more than 100 dots"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(core::MeasureDifficulty(c.level, &why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    }
}

TEST(LevelDifficulty, FlagsLevelsFarBelowTheirNeighbours) {
    struct Case {
        const char* name;
        std::vector<double> scores;
        std::vector<size_t> flagged;
    };
    const Case cases[] = {
        {"rising", {2, 4, 6, 8, 10, 12, 14, 16}, {}},
        {"gentle saw", {10, 14, 12, 16, 14, 18, 16, 20}, {}},
        {"deep dip", {20, 21, 22, 8, 23, 24, 25}, {3}},
        {"dip at the end", {20, 21, 22, 23, 24, 25, 9}, {6}},
        {"dip at the start", {3, 20, 21, 22, 23}, {0}},
        // Under half, but only a few points below: early levels are all small numbers.
        {"small numbers", {1.5, 1.5, 4.5, 1.5, 5.5, 7.8, 4.5}, {}},
        {"one level", {10}, {}},
        {"none", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::MuchEasierThanNeighbours(c.scores), c.flagged) << c.name;
}

}  // namespace
