/*
 * Rates how hard a one-stroke figure is by walking through many solutions of it. The level first
 * becomes a graph, refused unless one stroke can draw it, and the later steps rest on that
 * guarantee. Each walk draws every edge while avoiding bridges, and multiplies up the chance that
 * blind choices would have gone the same way. Averages over the walks make the score, and a
 * separate pass over a list of scores picks out those well below their surroundings.
 */
#include "core/level_difficulty.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

#include "core/level_check.h"
#include "core/stroke_rules.h"

namespace core {

namespace {

constexpr int kMaxWalks = 512;
constexpr int kMinWalks = 16;
// Large figures from a file get fewer attempts, so that one level never takes long.
constexpr double kWorkBudget = 4e7;
constexpr std::uint64_t kSeed = 0x756E62726F6B656EULL;

constexpr double kPointsPerLuckBit = 10;
constexpr double kPointsPerStartBit = 2;
constexpr double kPointsPerEdge = 0.5;

constexpr int kNeighbourReach = 3;
constexpr double kMuchEasierShare = 0.6;
// Keeps small differences between easy levels from counting: against a median of 6, a score of 3
// is under the 60 percent share but only 3 points lower.
constexpr double kMuchEasierGap = 5;

// splitmix64: the same sequence on every platform, unlike the standard distributions.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    size_t Below(size_t n) {
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return static_cast<size_t>((z ^ (z >> 31)) % n);
    }

  private:
    std::uint64_t state_;
};

struct Link {
    int to;
    int edge;
};

struct Graph {
    int dots = 0;
    int edges = 0;
    std::vector<std::vector<Link>> links;  // per dot, in the order the codes name them
};

std::optional<Graph> BuildGraph(const LevelData& level, std::string& why) {
    Graph g;
    g.dots = static_cast<int>(level.dots.size());
    if (g.dots > kMaxDots) {
        why = "has more than " + std::to_string(kMaxDots) + " dots";
        return std::nullopt;
    }
    if (level.edges.empty()) {
        why = "has no edges";
        return std::nullopt;
    }
    g.links.resize(g.dots);
    std::set<std::pair<int, int>> seen;
    for (const auto& code : level.edges) {
        int a = 0, b = 0;
        if (!ReadEdgeCode(code, a, b) || a >= g.dots || b >= g.dots || a == b) {
            why = "edge \"" + code + "\" does not join two of its dots";
            return std::nullopt;
        }
        // minmax orders the pair, so 0104 and 0401 both give the key (1, 4) and the second is
        // refused.
        if (!seen.insert(std::minmax(a, b)).second) {
            why = "edge " + code + " repeats an edge";
            return std::nullopt;
        }
        // Both ends share one edge index, so marking it drawn removes the edge from either side.
        g.links[a].push_back({b, g.edges});
        g.links[b].push_back({a, g.edges});
        ++g.edges;
    }
    std::vector<bool> reached(g.dots, false);
    std::vector<int> stack{0};
    reached[0] = true;
    while (!stack.empty()) {
        const int d = stack.back();
        stack.pop_back();
        for (const Link& l : g.links[d])
            if (!reached[l.to]) reached[l.to] = true, stack.push_back(l.to);
    }
    if (std::find(reached.begin(), reached.end(), false) != reached.end()) {
        why = "is not one connected figure";
        return std::nullopt;
    }
    // A connected figure can be drawn in one stroke exactly when no dot or two dots have odd
    // degree; with two, the stroke must start at one and end at the other.
    int odd = 0;
    for (const auto& l : g.links) odd += l.size() % 2;
    if (odd != 0 && odd != 2) {
        why = "has " + std::to_string(odd) + " dots of odd degree, so no one stroke draws it";
        return std::nullopt;
    }
    return g;
}

// Marks which undrawn edges at `from` are bridges of the undrawn figure (Tarjan's low links,
// from `from`): taking one while another edge is on offer cuts off what lies behind.
class BridgeFinder {
  public:
    explicit BridgeFinder(const Graph& g) : g_(g), order_(g.dots), low_(g.dots) {}

    void Find(int from, const std::vector<bool>& drawn, std::vector<bool>& bridge) {
        std::fill(order_.begin(), order_.end(), 0);
        std::fill(bridge.begin(), bridge.end(), false);
        next_ = 0;
        drawn_ = &drawn;
        bridge_ = &bridge;
        Visit(from, -1);
    }

  private:
    // order_ numbers dots as they are first visited, 0 meaning unvisited; low_ is the smallest
    // number the dots behind d can get back to. If low_[l.to] stays above order_[d], the edge is
    // the only way across. In a triangle the third dot sees number 1 and pulls the second dot's
    // low to 1 as well, so no edge is marked. The edge just walked (via) is skipped, or it would
    // count as a way back and hide every bridge.
    void Visit(int d, int via) {
        order_[d] = low_[d] = ++next_;
        for (const Link& l : g_.links[d]) {
            if ((*drawn_)[l.edge] || l.edge == via) continue;
            if (order_[l.to] == 0) {
                Visit(l.to, l.edge);
                low_[d] = std::min(low_[d], low_[l.to]);
                (*bridge_)[l.edge] = low_[l.to] > order_[d];
            } else {
                low_[d] = std::min(low_[d], order_[l.to]);
            }
        }
    }

    const Graph& g_;
    std::vector<int> order_, low_;
    int next_ = 0;
    const std::vector<bool>* drawn_ = nullptr;
    std::vector<bool>* bridge_ = nullptr;
};

}  // namespace

std::optional<Difficulty> MeasureDifficulty(const LevelData& level, std::string* why) {
    std::string reason;
    const auto built = BuildGraph(level, reason);
    if (!built) {
        if (why) *why = reason;
        return std::nullopt;
    }
    const Graph& g = *built;

    Difficulty d;
    std::vector<int> starts;
    for (int dot = 0; dot < g.dots; ++dot)
        if (g.links[dot].size() % 2) starts.push_back(dot);
    d.closed = starts.empty();
    if (d.closed) {
        for (int dot = 0; dot < g.dots; ++dot) starts.push_back(dot);
    } else if (g.links[starts[0]].size() > 1 && g.links[starts[1]].size() > 1) {
        // With 12 dots, two of them possible starts, this is log2(6) = 2.58 bits, about 5.2
        // points.
        d.startBits = std::log2(g.dots / 2.0);
    }

    // A figure of 24 dots and 32 edges costs 32 * 56 = 1792 per walk, so the budget would allow
    // over 22000 and the cap of 512 applies; 100 dots and 1000 edges cost 1.1 million and get 36
    // walks.
    const double work_per_walk = double(g.edges) * (g.dots + g.edges);
    const int walks = static_cast<int>(
        std::clamp(kWorkBudget / work_per_walk, double(kMinWalks), double(kMaxWalks)));
    // A random attempt takes any undrawn edge at its dot; a solution takes any edge that keeps
    // the rest drawable. Following solutions and weighting each by the chance that the random
    // attempt made the same safe choices measures the random attempts' success without waste.
    Random random(kSeed);
    BridgeFinder bridges(g);
    std::vector<bool> drawn(g.edges), bridge(g.edges);
    std::vector<Link> offer, safe;
    double through = 0;
    long traps = 0, free = 0, forced = 0;
    for (int walk = 0; walk < walks; ++walk) {
        std::fill(drawn.begin(), drawn.end(), false);
        int at = starts[size_t(walk) % starts.size()];
        double chance = 1;
        for (int move = 0; move < g.edges; ++move) {
            offer.clear();
            for (const Link& l : g.links[at])
                if (!drawn[l.edge]) offer.push_back(l);
            safe = offer;
            if (offer.size() > 1) {
                ++free;
                bridges.Find(at, drawn, bridge);
                // safe cannot stay empty, which Below needs because it divides by the size: while
                // the rest is drawable, at most one edge at the current dot is a bridge, and at
                // least two are on offer.
                safe.clear();
                for (const Link& l : offer)
                    if (!bridge[l.edge]) safe.push_back(l);
                if (safe.size() < offer.size()) ++traps;
                // Three edges on offer with one bridge among them multiply the chance by 2/3; two
                // such moves leave 4/9, about 1.17 bits of luck.
                chance *= double(safe.size()) / double(offer.size());
            } else {
                ++forced;
            }
            const Link step = safe[random.Below(safe.size())];
            drawn[step.edge] = true;
            at = step.to;
        }
        through += chance;
    }
    const double share = through / walks;
    d.stuck = std::max(0.0, 1 - share);
    // Without traps share is 1 and -log2 gives -0.0; max returns its first argument on a tie,
    // which turns that into plain 0.
    d.luckBits = std::max(0.0, -std::log2(share));
    d.traps = double(traps) / walks;
    d.freeMoves = double(free) / walks;
    d.forcedMoves = double(forced) / walks;
    d.score = kPointsPerLuckBit * d.luckBits + kPointsPerStartBit * d.startBits +
              kPointsPerEdge * g.edges;
    return d;
}

// For 20, 22, 8, 24, 26 the 8 is compared with the median of the other four, 23: it is below 0.6 *
// 23 = 13.8 and 15 points lower, so index 2 is returned.
std::vector<size_t> MuchEasierThanNeighbours(const std::vector<double>& scores) {
    std::vector<size_t> out;
    for (size_t i = 0; i < scores.size(); ++i) {
        std::vector<double> around;
        const size_t from = i >= kNeighbourReach ? i - kNeighbourReach : 0;
        const size_t to = std::min(scores.size(), i + kNeighbourReach + 1);
        for (size_t j = from; j < to; ++j)
            if (j != i) around.push_back(scores[j]);
        // A lone score has no neighbours, hence no median.
        if (around.empty()) continue;
        std::sort(around.begin(), around.end());
        const size_t mid = around.size() / 2;
        const double median = around.size() % 2 ? around[mid] : (around[mid - 1] + around[mid]) / 2;
        if (scores[i] < kMuchEasierShare * median && median - scores[i] >= kMuchEasierGap)
            out.push_back(i);
    }
    return out;
}

}  // namespace core
