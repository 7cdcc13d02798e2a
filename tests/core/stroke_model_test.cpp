/*
 * Checks the stroke rules on their own, with no board or input: which dots a touch may take, which
 * code it uses up, where the key marker stands and what a fast straight move meets. Tests build a
 * StrokeModel from a list of codes, feed it touches through Apply, then compare the returned
 * moves, the undrawn codes and the selected dot. Moves are turned into words such as "01:accepted"
 * so that whole sequences can be compared and read. The sweep tests stand discs on a plane and
 * hand Sweep a function that names the disc under a point.
 */
#include "core/stroke_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using core::DotMove;
using core::StrokeMode;
using core::StrokeModel;
using engine::Vec2;
using Codes = std::vector<std::string>;

const char* MoveName(DotMove move) {
    switch (move) {
        case DotMove::Refused:
            return "refused";
        case DotMove::Started:
            return "started";
        case DotMove::Accepted:
            return "accepted";
        case DotMove::Completed:
            return "completed";
    }
    // Reached only by a value outside the four moves. With no default above, a compiler that
    // checks enum switches can warn when a move is added.
    return "?";
}

// Each touch, written "dot:move".
using Journal = std::vector<std::string>;

std::string Entry(const std::string& dot, DotMove move) {
    return dot + ":" + MoveName(move);
}

// Applies the touches in order to the caller's model, which keeps the result, so undrawn() and
// selected() can be read from it afterwards.
Journal Play(StrokeModel& model, const std::vector<std::string>& dots, StrokeMode mode) {
    Journal journal;
    for (const auto& dot : dots) journal.push_back(Entry(dot, model.Apply(dot, mode)));
    return journal;
}

// The first touch may be any dot and uses up no code. Each later one needs an undrawn code that
// joins it to the selected dot, read in either direction.
TEST(StrokeModel, NormalModeTakesAnyFirstDotThenOnlyUndrawnEdges) {
    struct Case {
        const char* name;
        Codes codes;
        std::vector<std::string> touches;
        Journal journal;
        Codes undrawn;
        // The dot the stroke stands on at the end. A completing touch moves it too: level 1
        // started from 01 ends on 01 again.
        const char* selected;
    };
    const Codes level1{"0001", "0102", "0200"};
    const std::vector<Case> cases = {
        {"level 1 from dot 01, every code reversed",
         level1,
         {"01", "00", "02", "01"},
         {"01:started", "00:accepted", "02:accepted", "01:completed"},
         {},
         "01"},
        {"the selected dot again",
         level1,
         {"01", "01"},
         {"01:started", "01:refused"},
         level1,
         "01"},
        {"back along the edge just drawn",
         level1,
         {"01", "02", "01"},
         {"01:started", "02:accepted", "01:refused"},
         {"0001", "0200"},
         "02"},
        {"a dot with no edge to the selected one",
         {"0001", "0102", "0203"},
         {"00", "02", "03"},
         {"00:started", "02:refused", "03:refused"},
         {"0001", "0102", "0203"},
         "00"},
        {"nothing is taken once the level is solved",
         {"0001"},
         {"00", "01", "00"},
         {"00:started", "01:completed", "00:refused"},
         {},
         "01"},
        {"the last edge completes only when it is undrawn",
         {"0001", "0102"},
         {"00", "01", "00", "02"},
         {"00:started", "01:accepted", "00:refused", "02:completed"},
         {},
         "02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Apply changes the model, so each case needs a fresh one.
        StrokeModel model(c.codes);
        EXPECT_EQ(Play(model, c.touches, StrokeMode::Normal), c.journal);
        EXPECT_EQ(model.undrawn(), c.undrawn);
        EXPECT_EQ(model.selected(), c.selected);
    }
}

TEST(StrokeModel, KeyModeHoldsTheStrokeToTheStoredSolution) {
    // Level 6.
    const Codes level6{"0301", "0104", "0403", "0302", "0201", "0100", "0004"};
    struct Step {
        const char* touch;
        const char* move;
        // The marker names the far end of the next code even before the stroke starts: 01 for
        // "0301", although the only dot that can be taken then is 03.
        const char* marker;  // where the key marker stands afterwards
    };
    const std::vector<Step> steps = {
        {"01", "refused", "01"},  // not the start dot
        {"04", "refused", "01"},  {"03", "started", "01"},
        {"04", "refused", "01"},  // "0403" is undrawn, but "01" is the marked dot
        {"03", "refused", "01"},  // the selected dot itself
        {"01", "accepted", "04"}, {"03", "refused", "04"},  // back along "0301"
        {"04", "accepted", "03"}, {"03", "accepted", "02"},
        {"02", "accepted", "01"}, {"01", "accepted", "00"},
        {"00", "accepted", "04"}, {"04", "completed", ""},
        {"04", "refused", ""},
    };
    StrokeModel model(level6);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.touch);
        // Both sides are C strings, so they are compared by content; a plain equality would
        // compare addresses.
        EXPECT_STREQ(MoveName(model.Apply(s.touch, StrokeMode::Key)), s.move);
        EXPECT_EQ(model.KeyMarkerDot(), s.marker);
    }
    // Seven codes take eight successful touches: the start dot, then one for each code. The
    // refused touches in between must not count.
    EXPECT_TRUE(model.completed());
}

// "0301" gives 03 as the target while no dot is selected, then its far end 01. With that code used
// up, "0104" gives 04, and after it there is no target.
TEST(StrokeModel, KeyTargetIsTheStartDotThenTheFarEndOfTheNextCode) {
    StrokeModel model(Codes{"0301", "0104"});
    EXPECT_EQ(model.KeyTarget(), "03");
    model.Apply("03", StrokeMode::Key);
    EXPECT_EQ(model.KeyTarget(), "01");
    model.Apply("01", StrokeMode::Key);
    EXPECT_EQ(model.KeyTarget(), "04");
    model.Apply("04", StrokeMode::Key);
    EXPECT_EQ(model.KeyTarget(), "");
    // A touch that names the same thing as the finished target must still be refused, or a solved
    // stroke could go on.
    EXPECT_EQ(model.Apply("", StrokeMode::Key), DotMove::Refused) << "nothing is left to target";
}

TEST(StrokeModel, KeyModeTurnedOnMidStrokeStillNeedsAnUndrawnEdge) {
    // The stroke went 00 -> 02 in normal mode; the stored solution's next code starts elsewhere.
    StrokeModel model(Codes{"0001", "0102", "0200"});
    model.Apply("00", StrokeMode::Normal);
    EXPECT_EQ(model.Apply("02", StrokeMode::Normal), DotMove::Accepted);
    EXPECT_EQ(model.KeyTarget(), "01");
    // The target 01 comes from "0001", but the stroke stands on 02, so the edge used up is "0102"
    // and "0001" stays undrawn.
    EXPECT_EQ(model.Apply("01", StrokeMode::Key), DotMove::Accepted) << "0102, reversed";
    EXPECT_EQ(model.KeyTarget(), "01") << "0001 is next in the stored order";
    EXPECT_EQ(model.Apply("01", StrokeMode::Key), DotMove::Refused) << "the selected dot itself";
}

// TakeEdgeTo uses up the code between the selected dot and the named one and reports whether there
// was one. The stroke stays on its dot, so a second call looks from 00 again and finds nothing.
TEST(StrokeModel, TakingAnEdgeConsumesItWithoutMovingTheSelection) {
    StrokeModel model(Codes{"0001", "0102"});
    EXPECT_FALSE(model.TakeEdgeTo("01")) << "no dot selected yet";
    model.Apply("00", StrokeMode::Normal);
    EXPECT_TRUE(model.TakeEdgeTo("01"));
    EXPECT_EQ(model.undrawn(), Codes{"0102"});
    EXPECT_EQ(model.selected(), "00");
    EXPECT_FALSE(model.TakeEdgeTo("01")) << "each edge once";
}

// Dots as discs on a screen, for the sweep: the point names the disc it lies in.
struct Disc {
    const char* name;
    Vec2 centre;
    float radius;
};

// A point on the rim counts as inside: with radius 20 around x = 80, x = 60 is in 01. Where discs
// overlap, the first in the list wins.
std::optional<std::string> DotAt(const std::vector<Disc>& discs, Vec2 p) {
    for (const Disc& d : discs)
        if ((p - d.centre).Length() <= d.radius) return std::string(d.name);
    return std::nullopt;
}

// A row of dots 80 px apart, like a level's dots on a small phone.
const std::vector<Disc> kRow = {
    {"00", {0, 0}, 20},   {"01", {80, 0}, 20},  {"02", {160, 0}, 20},
    {"03", {240, 0}, 20}, {"04", {320, 0}, 20},
};

// A sweep reports the dots crossed between two finger samples, refused ones included. The dot
// selected at its start is not reported, nor is one that holds its end point.
TEST(StrokeModel, AFlickMeetsEveryDotItCrossesInOrder) {
    struct Case {
        const char* name;
        Codes codes;
        StrokeMode mode;
        std::vector<std::string> before;  // touches that set the stroke up
        // The two finger samples that the sweep joins with a straight line.
        Vec2 from, to;
        std::vector<Disc> discs;
        Journal met;
        Codes undrawn;
        const char* selected;
    };
    // Joins the dots of kRow in sequence, so a move to the right can take each next dot.
    const Codes chain{"0001", "0102", "0203", "0304"};
    // In kRow, 02 covers x from 140 to 180. An end at 150 lies inside it and is left out, while an
    // end at 139 stops one pixel short. The small disc at 101 is cut by the line over about 3.9
    // px, wider than the step of 3, so some sample must land in it. The disc centred 21 px off the
    // line with radius 20 is missed by one pixel.
    const std::vector<Case> cases = {
        {"across two collinear dots",
         chain,
         StrokeMode::Normal,
         {"00"},
         {0, 0},
         {200, 0},
         kRow,
         {"01:accepted", "02:accepted"},
         {"0203", "0304"},
         "02"},
        {"across three collinear dots",
         chain,
         StrokeMode::Normal,
         {"00"},
         {5, 0},
         {280, 0},
         kRow,
         {"01:accepted", "02:accepted", "03:accepted"},
         {"0304"},
         "03"},
        {"across a dot not joined to the last one",
         {"0002", "0201", "0103"},
         StrokeMode::Normal,
         {"00"},
         {0, 0},
         {200, 0},
         kRow,
         {"01:refused", "02:accepted"},
         {"0201", "0103"},
         "02"},
        {"a dot at the segment's very end is left to the frame's own touch",
         chain,
         StrokeMode::Normal,
         {"00"},
         {0, 0},
         {150, 0},
         kRow,
         {"01:accepted"},
         {"0102", "0203", "0304"},
         "01"},
        {"a dot just past the segment's end is not met",
         chain,
         StrokeMode::Normal,
         {"00"},
         {0, 0},
         {139, 0},
         kRow,
         {"01:accepted"},
         {"0102", "0203", "0304"},
         "01"},
        {"key mode along the solution",
         chain,
         StrokeMode::Key,
         {"00"},
         {0, 0},
         {280, 0},
         kRow,
         {"01:accepted", "02:accepted", "03:accepted"},
         {"0304"},
         "03"},
        {"key mode off the solution: only the marked dot counts",
         {"0002", "0201", "0103"},
         StrokeMode::Key,
         {"00"},
         {0, 0},
         {200, 0},
         kRow,
         {"01:refused", "02:accepted"},
         {"0201", "0103"},
         "02"},
        {"a flick before the first dot starts the stroke on the first dot it crosses",
         chain,
         StrokeMode::Normal,
         {},
         {-60, 0},
         {130, 0},
         kRow,
         {"00:started", "01:accepted"},
         {"0102", "0203", "0304"},
         "01"},
        {"the flick stops at the edge that solves the level",
         {"0001", "0102"},
         StrokeMode::Normal,
         {"00"},
         {0, 0},
         {300, 0},
         kRow,
         {"01:accepted", "02:completed"},
         {},
         "02"},
        {"a small dot on the line is not skipped between samples",
         {"0001"},
         StrokeMode::Normal,
         {"00"},
         {0, 0},
         {200, 0},
         {{"00", {0, 0}, 20}, {"01", {101, 0.5f}, 2}},
         {"01:completed"},
         {},
         "01"},
        {"a dot beside the line is not met",
         chain,
         StrokeMode::Normal,
         {"00"},
         {0, 0},
         {200, 0},
         {{"00", {0, 0}, 20}, {"01", {100, 21}, 20}},
         {},
         chain,
         "00"},
        {"a move shorter than one step meets nothing",
         chain,
         StrokeMode::Normal,
         {"00"},
         {58, 0},
         {60.5f, 0},
         kRow,
         {},
         chain,
         "00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StrokeModel model(c.codes);
        // With no touches listed the stroke has not begun, and the sweep itself has to start it.
        for (const auto& dot : c.before) model.Apply(dot, c.mode);
        const auto met = model.Sweep(
            c.from, c.to, 3, [&](Vec2 p) { return DotAt(c.discs, p); }, c.mode);
        Journal journal;
        for (const auto& m : met) {
            journal.push_back(Entry(m.dot, m.move));
            // The lookup gives an optional, so a reported point that lies in no disc fails here as
            // well as one in the wrong disc.
            EXPECT_EQ(DotAt(c.discs, m.at), m.dot) << "met where the finger touched it";
        }
        EXPECT_EQ(journal, c.met);
        EXPECT_EQ(model.undrawn(), c.undrawn);
        // After a solving edge the sweep goes no further: with the end at 300 it would cross 03 as
        // well, yet 02 is the last dot met and stays selected.
        EXPECT_EQ(model.selected(), c.selected);
    }
}

TEST(StrokeModel, ASweepAsksForDotsAtMostOneStepApart) {
    StrokeModel model(Codes{"0001"});
    model.Apply("00", StrokeMode::Normal);
    std::vector<Vec2> asked;
    model.Sweep(
        {0, 0}, {100, 0}, 4,
        [&](Vec2 p) {
            // Records each point and answers that no dot is there, so nothing is taken and no
            // solved level can cut the sweep short.
            asked.push_back(p);
            return std::optional<std::string>();
        },
        StrokeMode::Normal);
    // Stops the test before front() and back(), which must not be called on an empty vector.
    ASSERT_GE(asked.size(), 2u);
    std::vector<float> xs;
    for (Vec2 p : asked) xs.push_back(p.x);
    // Sorting leaves the order of the questions open; only their spacing and reach are checked.
    std::sort(xs.begin(), xs.end());
    EXPECT_FLOAT_EQ(xs.front(), 0);
    // The end point must be asked about too, although a dot found there is not reported.
    EXPECT_FLOAT_EQ(xs.back(), 100);
    // A wider gap could jump over a small dot. The extra 1e-4 allows for float rounding.
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_LE(xs[i] - xs[i - 1], 4.0f + 1e-4f);
}

}  // namespace
