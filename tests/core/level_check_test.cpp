/*
 * Runs the level rules over small figures and over the built-in catalogue, and reads what they
 * report as text. Joined puts each violation on its own line, so an empty string means that
 * nothing was found. The parameterised cases take a fresh House, which passes by itself, spoil it
 * and look for the line that names the broken rule. Messages are matched word for word, so
 * rewording one fails here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/basic_stuff.h"
#include "core/level_check.h"

namespace {

using core::LevelData;

// A fair house: square, roof and a crossed front with a centre dot; odd dots 00 and 01.
LevelData House() {
    // The edges are listed in drawing order, each starting at the dot where the one before ended,
    // from 00 through to 01. The broken cases reach into these lists by index, so reordering dots
    // or edges changes what they break.
    return {7,
            {{-2, -2}, {2, -2}, {2, 1}, {-2, 1}, {0, -0.5}, {0, 2.8}},
            {"0001", "0102", "0203", "0300", "0004", "0402", "0205", "0503", "0304", "0401"}};
}

std::string Joined(const std::vector<core::Violation>& found) {
    std::string s;
    for (const auto& v : found) s += core::ToString(v) + "\n";
    return s;
}

TEST(LevelCheck, AFairLevelPasses) {
    EXPECT_EQ(Joined(core::CheckLevel(House())), "");
}

struct Broken {
    const char* name;
    void (*breakIt)(LevelData&);
    const char* expected;  // the line that names the broken rule
};
// Test names carry the case's name rather than its bytes, which change from build to build.
void PrintTo(const Broken& b, std::ostream* os) {
    *os << b.name;
}

// House has dots 00 to 05, so a dot pushed by a case becomes 06. Its last edge, 0401, ends at dot
// 01, which is why the pushed edges start with 01: the chain stays whole and the intended rule is
// the one broken.
const Broken kBroken[] = {
    {"letter in a code", [](LevelData& l) { l.edges[9] = "04x1"; },
     "level 7: edge code \"04x1\" is not four digits"},
    {"three-digit code", [](LevelData& l) { l.edges[9] = "041"; },
     "level 7: edge code \"041\" is not four digits"},
    {"missing dot", [](LevelData& l) { l.edges.push_back("0106"); },
     "level 7: edge 0106 names dot 06, which does not exist"},
    {"loop", [](LevelData& l) { l.edges.push_back("0101"); },
     "level 7: edge 0101 joins dot 01 to itself"},
    {"edge drawn twice", [](LevelData& l) { l.edges.push_back("0100"); },
     "level 7: edges 0001 and 0100 join the same dots"},
    {"dot on no edge",
     [](LevelData& l) {
         l.dots.push_back({2, 2.8f});
     },
     "level 7: dot 06 is on no edge"},
    {"broken chain", [](LevelData& l) { std::swap(l.edges[3], l.edges[4]); },
     "level 7: edge 0300 does not start where edge 0004 ends"},
    {"shared position",
     [](LevelData& l) {
         // The new dot lands on the roof dot 05. The edge to it keeps it from being a dot on no
         // edge.
         l.dots.push_back({0, 2.8f});
         l.edges.push_back("0106");
     },
     "level 7: dots 05 and 06 share the position (0, 2.8)"},
    {"dots too close",  // a thin triangle whose base dots stand 0.6 apart
     [](LevelData& l) {
         l = LevelData{7, {{0, 0}, {0.6f, 0}, {0.3f, 2}}, {"0001", "0102", "0200"}};
     },
     "level 7: dots 00 and 01 are 0.60 apart, closer than 0.7"},
    {"dot near an edge",
     [](LevelData& l) {
         // Edge 0203 runs along y = 1, so the centre dot raised to 0.79 is 1 - 0.79 = 0.21 below
         // it.
         l.dots[4] = {0, 0.79f};
     },
     "level 7: dot 04 lies 0.21 from edge 0203"},
    {"too many dots",
     [](LevelData& l) {
         // Six dots and 95 more make 101, one over the limit.
         for (int i = 0; i < 95; ++i) l.dots.push_back({float(i), 10});
     },
     "level 7: has 101 dots, more than 100"},
    {"no edges", [](LevelData& l) { l.edges.clear(); }, "level 7: has no edges"},
};

class LevelCheckBroken : public ::testing::TestWithParam<Broken> {};

TEST_P(LevelCheckBroken, NamesTheBrokenRule) {
    LevelData level = House();
    GetParam().breakIt(level);
    const std::string found = Joined(core::CheckLevel(level));
    // A search rather than an exact match, because one change can break a rule in several places.
    // Swapping edges 3 and 4 gives 0203, 0004, 0300, 0402, where three joins in a row no longer
    // meet.
    EXPECT_NE(found.find(GetParam().expected), std::string::npos) << found;
}

INSTANTIATE_TEST_SUITE_P(Rules, LevelCheckBroken, ::testing::ValuesIn(kBroken),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "three-digit code" becomes "three_digit_code". Two names
                             // that differ only in punctuation would collide.
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST(LevelCheck, OverlappingEdgesAreNamed) {
    // Three dots on one line, joined end to end and then straight across.
    LevelData l{3, {{-2, 0}, {0, 0}, {2, 0}, {0, 2}}, {"0001", "0102", "0203", "0300", "0002"}};
    // Edge 0002 runs from (-2, 0) to (2, 0), covering edge 0001 and passing through dot 01, so
    // both rules must report it.
    const std::string found = Joined(core::CheckLevel(l));
    EXPECT_NE(found.find("level 3: edges 0001 and 0002 overlap"), std::string::npos) << found;
    EXPECT_NE(found.find("level 3: dot 01 lies 0.00 from edge 0002"), std::string::npos) << found;
}

TEST(LevelCheck, ACrossingAwayFromDotsIsFair) {
    // An hourglass: its two diagonals cross in the middle where no dot is.
    LevelData l{4, {{-2, 2}, {2, 2}, {-2, -2}, {2, -2}}, {"0001", "0102", "0203", "0300"}};
    EXPECT_EQ(Joined(core::CheckLevel(l)), "");
}

TEST(LevelCheck, TheSameFigureElsewhereIsARepeat) {
    LevelData a = House();
    LevelData b = House();
    b.number = 8;
    // Moving every dot by the same amount keeps the shape, so neither the position nor the level
    // number may hide the repeat.
    for (auto& p : b.dots) p = {p.x + 0.3f, p.y - 0.5f};
    EXPECT_NE(Joined(core::CheckLevels({a, b})).find("level 8: is the same figure as level 7"),
              std::string::npos);
    b.edges.pop_back();  // one edge fewer: a different figure
    EXPECT_EQ(Joined(core::CheckLevels({a, b})).find("same figure"), std::string::npos);
}

TEST(LevelCheck, CatalogueRulesCatchBrokenContent) {
    struct Case {
        const char* name;
        void (*breakIt)(std::vector<LevelData>&);
        const char* expected;
    };
    // Levels are numbered from 1, so ls[0] is level 1 and ls[10] is level 11. The value 2.9 is on
    // the 0.1 grid but above the board's top of 2.8, while 0.05 is inside the board but between
    // grid points. Dropping the last edge of level 1 leaves its stroke open, which takes the
    // closed figures from 22 to 21.
    const Case cases[] = {
        {"a level missing", [](auto& ls) { ls.pop_back(); },
         "catalogue: has 91 levels, expected 92"},
        {"off the grid", [](auto& ls) { ls[0].dots[0].x = 0.05f; },
         "level 1: dot 00 at (0.05, 2) is off the 0.1 grid"},
        {"outside the board", [](auto& ls) { ls[0].dots[0].y = 2.9f; },
         "level 1: dot 00 at (0, 2.9) lies outside x -2.5 to 2.5, y -3.3 to 2.8"},
        {"layout not shared",
         [](auto& ls) {
             ls[10].dots[2] = {0, -0.5f};
         },
         "level 11: should share the dots of level 10"},
        {"closed figure opened", [](auto& ls) { ls[0].edges.pop_back(); },
         "catalogue: has 21 closed figures, expected 22"},
    };
    for (const auto& c : cases) {
        // Each case spoils its own copy, so no change carries over to the next.
        auto levels = core::CatalogueLevels();
        c.breakIt(levels);
        const std::string found = Joined(core::CheckCatalogue(levels));
        EXPECT_NE(found.find(c.expected), std::string::npos) << c.name << "\n" << found;
    }
}

}  // namespace
