/*
 * Guards the built-in level tables, which hold the dots of each level in one list and its edge
 * codes in a parallel one. A code is four digits, two for the dot where the edge starts and two
 * for the dot where it ends, and the order of the codes is the order of drawing. The tests compare
 * the tables with counts and rows written out here, then check the drawing rules twice, once by
 * hand and once through the level checker. Level numbers count from 1 and table indexes from 0,
 * hence the many "- 1" and "+ 1".
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/basic_stuff.h"
#include "core/level_check.h"
#include "core/level_parse.h"

namespace {

// Expected size of one level; its place in kShapes is the level's index, so inserting or moving a
// row shifts the expectation for the levels after it.
struct Shape {
    int dots;
    int edges;
};

// Dots and edges of every level, level 1 first, as the designers listed them.
const std::array<Shape, 92> kShapes = {{
    {3, 3},   {3, 3},   {4, 4},   {4, 5},   {4, 5},   {5, 7},   {5, 7},   {4, 5},   {5, 6},
    {5, 6},   {5, 7},   {5, 6},   {7, 11},  {6, 10},  {6, 9},   {6, 9},   {7, 12},  {7, 10},
    {7, 10},  {7, 10},  {10, 13}, {8, 13},  {9, 15},  {5, 10},  {11, 14}, {7, 14},  {8, 11},
    {10, 16}, {7, 15},  {7, 9},   {10, 18}, {10, 15}, {9, 16},  {10, 13}, {11, 13}, {12, 14},
    {8, 16},  {7, 12},  {8, 13},  {20, 28}, {12, 19}, {12, 21}, {16, 29}, {13, 21}, {24, 32},
    {18, 17}, {17, 23}, {12, 19}, {8, 19},  {13, 19}, {10, 12}, {10, 13}, {9, 14},  {13, 22},
    {7, 10},  {7, 10},  {7, 11},  {9, 12},  {11, 13}, {6, 10},  {9, 16},  {8, 12},  {15, 20},
    {12, 16}, {12, 15}, {6, 9},   {9, 16},  {12, 17}, {9, 13},  {10, 19}, {8, 12},  {16, 27},
    {7, 10},  {8, 13},  {8, 13},  {7, 11},  {8, 14},  {8, 12},  {6, 8},   {10, 17}, {7, 12},
    {10, 15}, {11, 20}, {8, 14},  {12, 21}, {11, 20}, {8, 15},  {9, 15},  {8, 11},  {11, 16},
    {20, 28}, {14, 20},
}};

// One level written as text, which the parsers turn into the same types as the tables hold, so the
// two can be compared with ==.
struct GivenRow {
    int number;
    const char* dots;
    const char* edges;
};

// The classic rows, exactly as they must stay.
const GivenRow kGiven[] = {
    {1, "(0, 2), (-2, -2), (2, -2)", "0001 0102 0200"},
    {2, "(2, 2), (-2, 2), (0, -2)", "0001 0102 0200"},
    {3, "(2, 2), (-2, 2), (-2, -2), (2, -2)", "0001 0102 0203 0300"},
    {4, "(2, 2), (-2, 2), (-2, -2), (2, -2)", "0001 0102 0200 0003 0302"},
    {5, "(2, 2), (-2, 2), (-2, -2), (2, -2)", "0102 0203 0301 0100 0003"},
    {6, "(2, 2), (0, 2), (-2, 2), (-2, -2), (2, -2)", "0301 0104 0403 0302 0201 0100 0004"},
    {7, "(2, 2), (-2, 2), (-2, -2), (0, -2), (2, -2)", "0003 0301 0100 0004 0403 0302 0201"},
    {8, "(0, 2), (0, 0), (-2, -2), (2, -2)", "0201 0103 0302 0200 0003"},
    {9, "(1.5, 2), (-1.5, 2), (-2.5, 0.8), (2.5, 0.8), (0, -2.5)", "0300 0001 0102 0204 0403 0302"},
    {10, "(2, 2), (-2, 2), (0, 0), (-2, -2), (2, -2)", "0200 0004 0403 0301 0102 0204"},
    {11, "(2, 2), (-2, 2), (0, 0), (-2, -2), (2, -2)", "0403 0301 0102 0204 0400 0002 0203"},
    {12, "(2, 2), (-2, 2), (-2.5, -1), (2.5, -1), (0, -3)", "0001 0104 0403 0302 0204 0400"},
    {40,
     "(2.5, 2.5), (0, 2.5), (-2.5, 2.5), (-2.5, 0), (-2.5, -2.5), (0, -2.5), (2.5, -2.5), (2.5, "
     "0), "
     "(1.5, 1), (1.5, -1), (0.5, 0), (-1.5, 1), (-1.5, -1), (-0.5, 0), (1, 1.5), (-1, 1.5), "
     "(0, 0.5), (1, -1.5), (-1, -1.5), (0, -0.5)",
     "0001 0102 0203 0304 0405 0506 0607 0709 0910 1019 1917 1705 0518 1819 1913 1312 1203 0311 "
     "1113 1316 1615 1501 0114 1416 1610 1008 0807 0700"},
    {45,
     "(1.8, 2.5), (1, 1.9), (1.4, 1.1), (2.2, 1.1), (2.5, 1.9), (-1.7, 1.9), (-2.5, 1.3), "
     "(-2.1, 0.5), (-1.3, 0.5), (-1, 1.3), (-1.7, -1.9), (-2.5, -2.5), (-2.1, -3.3), (-1.3, -3.3), "
     "(-1, -2.5), (1.7, -0.9), (0.9, -1.5), (1.3, -2.3), (2.1, -2.3), (2.5, -1.5), (0.2, 0.6), "
     "(-0.6, -0.3), (-0.2, -1.3), (0.7, -0.3)",
     "0203 0304 0400 0001 0102 0220 2008 0809 0905 0506 0607 0708 0821 2110 1011 1112 1213 1314 "
     "1410 1022 2216 1617 1718 1819 1915 1516 1623 2320 2021 2122 2223 2302"},
    {47,
     "(0, 2.3), (-1.8, 1.8), (-2.3, 0.5), (-1.7, -1.2), (0, -2.5), (1.5, -1.6), (2.3, 0), "
     "(2.3, 1.4), (1.4, 2.2), (-1.4, 0.75), (-1.3, -0.3), (-0.4, 0), (-0.5, 1.1), (0.5, 1.1), "
     "(1.6, 0.7), (1.3, -0.3), (0.4, 0)",
     "0001 0102 0203 0304 0405 0506 0607 0708 0800 0012 1209 0910 1011 1104 0416 1615 1514 1413 "
     "1316 1612 1211 1113 1300"},
    {92,
     "(0, 2), (1, 2), (-1, 2), (-2, 0), (-1, -1), (0, 0), (1, -1), (2, 0), (-2, -2), (-1, -2.5), "
     "(0, -2), (1, -2.5), (2, -2), (0, -3)",
     "1011 1113 1309 0910 1005 0500 0001 0106 0607 0712 1211 1106 0605 0504 0409 0908 0803 0304 "
     "0402 0200"},
};

// Returns one end of an edge code, half 0 being the start and half 1 the end: "1019" gives 10 and
// 19. The code must be four digits, since std::stoi throws on text that does not start with a
// number; callers that cannot rely on this check the length first.
int Dot(const std::string& code, int half) {
    return std::stoi(code.substr(half * 2, 2));
}

TEST(Catalogue, HoldsNinetyTwoLevelsWithTheirCounts) {
    const auto& dots = BasicStuff::_level();
    const auto& edges = BasicStuff::_pairLevel();
    // These stop the test on a mismatch, because the loop indexes both tables and the 92 rows of
    // kShapes with the same i.
    ASSERT_EQ(dots.size(), 92u);
    ASSERT_EQ(edges.size(), 92u);
    int total_dots = 0, total_edges = 0;
    for (size_t i = 0; i < dots.size(); ++i) {
        EXPECT_EQ(static_cast<int>(dots[i].size()), kShapes[i].dots) << "level " << i + 1;
        EXPECT_EQ(static_cast<int>(edges[i].size()), kShapes[i].edges) << "level " << i + 1;
        total_dots += static_cast<int>(dots[i].size());
        total_edges += static_cast<int>(edges[i].size());
    }
    // The totals are a second lock: changing a level together with its row in kShapes satisfies
    // the loop but still shows up here, unless another change cancels it out.
    EXPECT_EQ(total_dots, 843);
    EXPECT_EQ(total_edges, 1276);
}

TEST(Catalogue, KeepsTheClassicRowsExactly) {
    for (const auto& row : kGiven) {
        const auto dots = core::ParseDotList(row.dots);
        const auto edges = core::ParseEdgeList(row.edges);
        // Both texts must parse before their values mean anything; a typing error in a row above
        // ends the test here instead of appearing as a difference in the table.
        ASSERT_TRUE(dots.ok() && edges.ok()) << row.number;
        EXPECT_EQ(BasicStuff::_level()[row.number - 1], dots.value) << "level " << row.number;
        EXPECT_EQ(BasicStuff::_pairLevel()[row.number - 1], edges.value) << "level " << row.number;
    }
    // Spot checks that do not go through the parser.
    EXPECT_EQ(BasicStuff::_level()[0], (std::vector<engine::Vec2>{{0, 2}, {-2, -2}, {2, -2}}));
    // Level 47, tenth dot, chosen for coordinates that are not whole numbers.
    EXPECT_EQ(BasicStuff::_level()[46][9], (engine::Vec2{-1.4f, 0.75f}));
    EXPECT_EQ(BasicStuff::_pairLevel()[91].front(), "1011");
}

// Checked here without the level checker, so a fault in the checker cannot hide a bad table.
TEST(Catalogue, EveryLevelIsOneStrokeOverDistinctEdges) {
    // Counts the levels whose stroke ends on the dot where it began.
    int closed = 0;
    for (size_t l = 0; l < 92; ++l) {
        const auto& dots = BasicStuff::_level()[l];
        const auto& codes = BasicStuff::_pairLevel()[l];
        SCOPED_TRACE("level " + std::to_string(l + 1));
        std::set<std::pair<int, int>> seen;
        std::vector<int> degree(dots.size(), 0);
        for (size_t i = 0; i < codes.size(); ++i) {
            // The length is checked before Dot cuts the code up, and both ends are checked against
            // the dot count before they index degree. These are ASSERTs because going on would
            // read or write out of range.
            ASSERT_EQ(codes[i].size(), 4u);
            const int a = Dot(codes[i], 0), b = Dot(codes[i], 1);
            ASSERT_LT(a, static_cast<int>(dots.size()));
            ASSERT_LT(b, static_cast<int>(dots.size()));
            EXPECT_NE(a, b);
            // The ends are stored smaller first, so 0102 and 0201 are the same entry {1, 2} and
            // drawing an edge back again counts as a duplicate.
            EXPECT_TRUE(seen.insert(std::minmax(a, b)).second) << codes[i];
            ++degree[a];
            ++degree[b];
            if (i > 0) {
                // An edge has to start where the one before it ended, which is what makes the list
                // a single stroke: in "0001 0102 0200" the joins are 1 to 1 and 2 to 2.
                EXPECT_EQ(Dot(codes[i - 1], 1), a) << codes[i];
            }
        }
        for (size_t d = 0; d < dots.size(); ++d) {
            // A dot with no edge could never be reached by the stroke, and two dots at the same
            // place could not be told apart on the board. The inner loop starts at d + 1 so that
            // each pair is compared once.
            EXPECT_GT(degree[d], 0) << "dot " << d;
            for (size_t e = d + 1; e < dots.size(); ++e) EXPECT_FALSE(dots[d] == dots[e]);
        }
        // "0001 0102 0200" starts at 0 and ends at 0, so it counts as closed.
        if (Dot(codes.front(), 0) == Dot(codes.back(), 1)) ++closed;
    }
    EXPECT_EQ(closed, 22);
}

TEST(Catalogue, PassesEveryRuleOfTheChecker) {
    // The checker returns a list of violations, and each one becomes its own failure, so a single
    // run shows them together. An empty list passes.
    for (const auto& v : core::CheckCatalogue(core::CatalogueLevels()))
        ADD_FAILURE() << core::ToString(v);
}

TEST(Catalogue, SharedLayoutsHaveTheSameDotsAndDifferentEdges) {
    // Level numbers, not indexes. The later levels of a group are compared with its first.
    const std::vector<std::vector<int>> groups = {
        {3, 4, 5}, {10, 11}, {51, 52}, {56, 57}, {64, 68}};
    for (const auto& g : groups)
        for (size_t k = 1; k < g.size(); ++k) {
            EXPECT_EQ(BasicStuff::_level()[g[0] - 1], BasicStuff::_level()[g[k] - 1]) << g[k];
            // The lists are compared code by code, so a different drawing order or direction also
            // makes them unequal.
            EXPECT_NE(BasicStuff::_pairLevel()[g[0] - 1], BasicStuff::_pairLevel()[g[k] - 1]);
        }
}

TEST(Catalogue, StartDotsAndOpenFigures) {
    // The first two digits of the first code are the dot where the stroke begins, which need not
    // be dot 00: levels 5, 6 and 92 begin at 01, 03 and 10.
    EXPECT_EQ(BasicStuff::_pairLevel()[4].front().substr(0, 2), "01");
    EXPECT_EQ(BasicStuff::_pairLevel()[5].front().substr(0, 2), "03");
    EXPECT_EQ(BasicStuff::_pairLevel()[91].front().substr(0, 2), "10");
    // Level 46 is one open path through all its dots.
    const auto& path = BasicStuff::_pairLevel()[45];
    // Along an open path an inner dot touches two edges and an end dot one, so no count may pass
    // 2. A closed ring would meet that limit too, which is why the last line also requires
    // different end dots.
    std::vector<int> degree(BasicStuff::_level()[45].size(), 0);
    for (const auto& c : path) ++degree[Dot(c, 0)], ++degree[Dot(c, 1)];
    for (int d : degree) EXPECT_LE(d, 2);
    EXPECT_NE(Dot(path.front(), 0), Dot(path.back(), 1));
}

}  // namespace
