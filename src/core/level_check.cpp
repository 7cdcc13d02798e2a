/*
 * Checks levels against the drawing rules and returns the breaches as messages instead of stopping
 * at the first. The work is layered: CheckLevel judges one level alone, CheckLevels runs it on
 * each level and adds the search for repeated figures, and CheckCatalogue runs that and then
 * compares the list with the expected shapes, totals and shared layouts. Nothing is kept between
 * calls, and the levels are only read.
 */
#include "core/level_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "core/stroke_rules.h"

namespace core {

namespace {

// Float coordinates read from one-decimal text are not exact; rules allow this much slack.
constexpr double kSlack = 1e-4;

struct Shape {
    int dots;
    int edges;
};

// Dots and edges of every built-in level, level 1 first.
constexpr std::array<Shape, 92> kShapes = {{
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
// These totals are compared with the levels themselves, not with kShapes, so a change to a level's
// dot or edge count must be made both here and in its kShapes entry.
constexpr int kTotalDots = 843;
constexpr int kTotalEdges = 1276;
constexpr int kClosedFigures = 22;
// Levels drawn on one dot layout with different edges.
constexpr std::array<std::array<int, 3>, 5> kSharedLayouts = {
    {{3, 4, 5}, {10, 11, 0}, {51, 52, 0}, {56, 57, 0}, {64, 68, 0}}};

// Pads to two digits, so dot 7 reads 07 in a message just as it does inside an edge code.
std::string Name(int dot) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", dot);
    return buf;
}

std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string Point(engine::Vec2 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

// An edge whose code has been accepted: a and b index the level's dots, and the code is kept for
// messages.
struct Edge {
    int a = -1, b = -1;
    std::string code;
};

double Dist(engine::Vec2 p, engine::Vec2 q) {
    return std::hypot(double(p.x) - q.x, double(p.y) - q.y);
}

// Projects p onto the line through a and b, and clamps t so that the nearest point stays on the
// segment. For p (5, 4) and the segment (0, 0) to (2, 0), t is 2.5, clamped to 1, and the distance
// to (2, 0) is 5. A segment of no length would divide by zero, so it is measured from a.
double SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 == 0 ? 0 : ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / len2;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(double(p.x) - (a.x + t * dx), double(p.y) - (a.y + t * dy));
}

// Two segments on one line that share more than a point.
bool Overlap(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d) {
    const double ux = double(b.x) - a.x, uy = double(b.y) - a.y;
    const double len = std::hypot(ux, uy);
    if (len == 0) return false;
    // Signed distance of p from the line through a and b: the cross product divided by the length.
    // Both c and d must be on that line for an overlap to be possible.
    auto off = [&](engine::Vec2 p) {
        return (ux * (double(p.y) - a.y) - uy * (double(p.x) - a.x)) / len;
    };
    if (std::fabs(off(c)) > kSlack || std::fabs(off(d)) > kSlack) return false;
    auto along = [&](engine::Vec2 p) {
        return (ux * (double(p.x) - a.x) + uy * (double(p.y) - a.y)) / len;
    };
    // Both segments become intervals measured from a, and their common part is lo to hi. With a to
    // b as 0 to 2, a second segment from 1 to 3 shares a length of 1, while one from 2 to 3 shares
    // only the end point and passes.
    const double lo = std::max(0.0, std::min(along(c), along(d)));
    const double hi = std::min(len, std::max(along(c), along(d)));
    return hi - lo > kSlack;
}

// The figure's segments with the figure moved to the origin, so that a copy placed elsewhere on
// the board still counts as the same figure.
std::vector<std::array<long long, 4>> FigureKey(const LevelData& level) {
    std::vector<std::array<long long, 4>> key;
    if (level.dots.empty()) return key;
    double minx = level.dots[0].x, miny = level.dots[0].y;
    for (const auto& p : level.dots) {
        minx = std::min(minx, double(p.x));
        miny = std::min(miny, double(p.y));
    }
    // Whole hundredths compare exactly, so float noise left by the shift to the origin cannot make
    // equal figures differ.
    auto q = [](double v) { return std::llround(v * 100); };
    for (const auto& code : level.edges) {
        int a = 0, b = 0;
        if (!ReadEdgeCode(code, a, b) || a >= int(level.dots.size()) || b >= int(level.dots.size()))
            continue;
        std::array<long long, 2> p{q(level.dots[a].x - minx), q(level.dots[a].y - miny)};
        std::array<long long, 2> r{q(level.dots[b].x - minx), q(level.dots[b].y - miny)};
        // Puts the lesser end first, so an edge gives the same entry whichever way it is drawn.
        if (r < p) std::swap(p, r);
        key.push_back({p[0], p[1], r[0], r[1]});
    }
    // Sorting and dropping repeats makes the key independent of the order in which the edges are
    // drawn.
    std::sort(key.begin(), key.end());
    key.erase(std::unique(key.begin(), key.end()), key.end());
    return key;
}

// The tolerance absorbs float error: 0.7f times 10 is about 6.9999999 and passes, while 0.75 gives
// 7.5, half a step from a whole number, and fails.
bool OnGrid(float v) {
    return std::fabs(double(v) * 10 - std::round(double(v) * 10)) < 1e-3;
}

}  // namespace

// Level 0 stands for the catalogue as a whole, which is why levels are numbered from 1.
std::string ToString(const Violation& v) {
    return (v.level == 0 ? std::string("catalogue") : "level " + std::to_string(v.level)) + ": " +
           v.message;
}

// Codes are filtered first, because the geometry rules further down index the dots by edge ends
// and must see only ends that exist.
std::vector<Violation> CheckLevel(const LevelData& level) {
    std::vector<Violation> out;
    auto add = [&](std::string message) { out.push_back({level.number, std::move(message)}); };
    const int n = static_cast<int>(level.dots.size());
    if (n > kMaxDots) {
        add("has " + std::to_string(n) + " dots, more than " + std::to_string(kMaxDots));
        return out;  // the dot names cannot reach the rest; the other rules would only echo this
    }
    if (level.edges.empty()) add("has no edges");

    std::vector<Edge> edges;  // the codes that name two existing, distinct dots
    std::vector<int> degree(n, 0);
    std::map<std::pair<int, int>, std::string> seen;
    for (const auto& code : level.edges) {
        int a = 0, b = 0;
        if (!ReadEdgeCode(code, a, b)) {
            add("edge code \"" + code + "\" is not four digits");
            continue;
        }
        bool ok = true;
        for (int d : {a, b})
            if (d >= n) {
                add("edge " + code + " names dot " + Name(d) + ", which does not exist");
                ok = false;
            }
        if (a == b) {
            add("edge " + code + " joins dot " + Name(a) + " to itself");
            ok = false;
        }
        // A rejected code adds nothing to degree, so a dot named only by such codes is also
        // reported as being on no edge.
        if (!ok) continue;
        // Orders the ends, so 0103 and 0301 share the key (1, 3). minmax returns references to a
        // and b, so both must stay unchanged while key is in use.
        const auto key = std::minmax(a, b);
        if (const auto it = seen.find(key); it != seen.end()) {
            add("edges " + it->second + " and " + code + " join the same dots");
            continue;
        }
        seen.emplace(key, code);
        ++degree[a];
        ++degree[b];
        edges.push_back({a, b, code});
    }
    for (int d = 0; d < n; ++d)
        if (degree[d] == 0) add("dot " + Name(d) + " is on no edge");

    // The stored order is one stroke: each code starts where the previous one ended.
    for (size_t i = 1; i < level.edges.size(); ++i) {
        // Walks the stored codes, not the filtered edges, since dropping a bad code would make its
        // neighbours look adjacent. After 0102, the code 0205 passes because both parts read 02,
        // and 0305 is reported.
        const std::string& prev = level.edges[i - 1];
        const std::string& code = level.edges[i];
        if (prev.size() == 4 && code.size() >= 2 && prev.compare(2, 2, code, 0, 2) != 0)
            add("edge " + code + " does not start where edge " + prev + " ends");
    }

    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const double d = Dist(level.dots[i], level.dots[j]);
            // Coinciding dots are tested first so that they get their own message and not the
            // spacing one as well.
            if (level.dots[i] == level.dots[j])
                add("dots " + Name(i) + " and " + Name(j) + " share the position " +
                    Point(level.dots[i]));
            else if (d < kDotSpacing - kSlack)
                add("dots " + Name(i) + " and " + Name(j) + " are " + Fixed(d, 2) +
                    " apart, closer than " + Fixed(kDotSpacing, 1));
        }

    for (const auto& e : edges)
        for (int d = 0; d < n; ++d) {
            // An edge's own ends lie at distance zero from it and would fail every time.
            if (d == e.a || d == e.b) continue;
            const double gap = SegmentDistance(level.dots[d], level.dots[e.a], level.dots[e.b]);
            if (gap < kEdgeClearance - kSlack)
                add("dot " + Name(d) + " lies " + Fixed(gap, 2) + " from edge " + e.code);
        }

    // Edges may cross or meet at a dot; only a shared stretch of line is reported.
    for (size_t i = 0; i < edges.size(); ++i)
        for (size_t j = i + 1; j < edges.size(); ++j) {
            const auto& e = edges[i];
            const auto& f = edges[j];
            if (Overlap(level.dots[e.a], level.dots[e.b], level.dots[f.a], level.dots[f.b]))
                add("edges " + e.code + " and " + f.code + " overlap");
        }
    return out;
}

std::vector<Violation> CheckLevels(const std::vector<LevelData>& levels) {
    std::vector<Violation> out;
    // Maps each figure to the first level that has it, so a third copy is also reported against
    // the first.
    std::map<std::vector<std::array<long long, 4>>, int> figures;
    for (const auto& level : levels) {
        auto found = CheckLevel(level);
        out.insert(out.end(), found.begin(), found.end());
        auto key = FigureKey(level);
        // Levels without a readable edge all have the empty key and would be reported as copies of
        // one another.
        if (key.empty()) continue;
        const auto [it, fresh] = figures.emplace(std::move(key), level.number);
        if (!fresh)
            out.push_back(
                {level.number, "is the same figure as level " + std::to_string(it->second)});
    }
    return out;
}

std::vector<Violation> CheckCatalogue(const std::vector<LevelData>& levels) {
    std::vector<Violation> out = CheckLevels(levels);
    auto add = [&](int level, std::string message) { out.push_back({level, std::move(message)}); };
    if (levels.size() != kShapes.size())
        add(0, "has " + std::to_string(levels.size()) + " levels, expected " +
                   std::to_string(kShapes.size()));

    int dots = 0, edges = 0, closed = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelData& level = levels[i];
        const int nd = static_cast<int>(level.dots.size());
        const int ne = static_cast<int>(level.edges.size());
        dots += nd;
        edges += ne;
        if (level.number != static_cast<int>(i) + 1)
            add(level.number, "stands at position " + std::to_string(i + 1));
        if (nd < 3 || nd > 24)
            add(level.number, "has " + std::to_string(nd) + " dots, not 3 to 24");
        if (ne < 3 || ne > 32)
            add(level.number, "has " + std::to_string(ne) + " edges, not 3 to 32");
        // Levels past the end of kShapes have no expected shape; the size check above has already
        // reported the surplus.
        if (i < kShapes.size() && (nd != kShapes[i].dots || ne != kShapes[i].edges))
            add(level.number, "has " + std::to_string(nd) + " dots and " + std::to_string(ne) +
                                  " edges, expected " + std::to_string(kShapes[i].dots) + " and " +
                                  std::to_string(kShapes[i].edges));
        // A figure is closed when the first code's opening dot is the last code's final dot: 0001,
        // 0102, 0200 starts and ends at 00. The length tests keep compare within the strings.
        if (!level.edges.empty() && level.edges.front().size() == 4 &&
            level.edges.back().size() == 4 &&
            level.edges.front().compare(0, 2, level.edges.back(), 2, 2) == 0)
            ++closed;
        for (int d = 0; d < nd; ++d) {
            const engine::Vec2 p = level.dots[d];
            if (p.x < -2.5f || p.x > 2.5f || p.y < -3.3f || p.y > 2.8f)
                add(level.number, "dot " + Name(d) + " at " + Point(p) +
                                      " lies outside x -2.5 to 2.5, y -3.3 to 2.8");
            // Level 47 keeps its one classic quarter step.
            const bool classic = level.number == 47 && d == 9 && p == engine::Vec2{-1.4f, 0.75f};
            if (!classic && (!OnGrid(p.x) || !OnGrid(p.y)))
                add(level.number, "dot " + Name(d) + " at " + Point(p) + " is off the 0.1 grid");
        }
    }
    if (dots != kTotalDots)
        add(0,
            "has " + std::to_string(dots) + " dots in all, expected " + std::to_string(kTotalDots));
    if (edges != kTotalEdges)
        add(0, "has " + std::to_string(edges) + " edges in all, expected " +
                   std::to_string(kTotalEdges));
    if (closed != kClosedFigures)
        add(0, "has " + std::to_string(closed) + " closed figures, expected " +
                   std::to_string(kClosedFigures));

    // Looks a level up by its place in the list, and gives null past the end so that a short
    // catalogue can still be checked.
    auto by_number = [&](int number) -> const LevelData* {
        return number >= 1 && number <= int(levels.size()) ? &levels[number - 1] : nullptr;
    };
    std::map<int, size_t> group_of;
    for (size_t g = 0; g < kSharedLayouts.size(); ++g) {
        const auto& group = kSharedLayouts[g];
        const LevelData* first = by_number(group[0]);
        for (int number : group) {
            // Zero only pads the shorter groups to three entries.
            if (number == 0) continue;
            group_of[number] = g;
            const LevelData* other = by_number(number);
            if (first && other && other->dots != first->dots)
                add(number, "should share the dots of level " + std::to_string(group[0]));
        }
    }
    // Equal dot lists are allowed only within one shared group. The count tests must come before
    // the [] lookups, which would insert group 0 for an ungrouped level and let two such levels
    // pass as members of it.
    for (size_t i = 0; i < levels.size(); ++i)
        for (size_t j = i + 1; j < levels.size(); ++j)
            if (levels[i].dots == levels[j].dots &&
                !(group_of.count(levels[i].number) && group_of.count(levels[j].number) &&
                  group_of[levels[i].number] == group_of[levels[j].number]))
                add(levels[j].number,
                    "repeats the dots of level " + std::to_string(levels[i].number));
    return out;
}

}  // namespace core
