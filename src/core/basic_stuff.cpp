/*
 * Parses the built-in level texts into a dot table and an edge table on first use, then serves
 * both by reference, or copied into numbered levels.
 */
#include "core/basic_stuff.h"

#include <cstdio>
#include <cstdlib>

int BasicStuff::LeveleNo = 0;

namespace {

struct Tables {
    std::vector<std::vector<engine::Vec2>> level;
    std::vector<std::vector<std::string>> pairLevel;
};

// The table is our own content: a row that does not parse is a programming error, caught by the
// catalogue tests long before a player could meet it.
[[noreturn]] void BadRow(size_t row, const core::ParseError& error) {
    std::fprintf(stderr, "built-in level %zu: %s\n", row + 1, error.Describe().c_str());
    std::abort();
}

Tables Build() {
    Tables t;
    const auto rows = core::BuiltInLevelTexts();
    t.level.reserve(rows.size());
    t.pairLevel.reserve(rows.size());
    // The dots of every row are parsed before any edges, so a bad dot list in a late row is
    // reported ahead of a bad edge list in an early one.
    for (size_t i = 0; i < rows.size(); ++i) {
        auto dots = core::ParseDotList(rows[i].dots);
        if (!dots.ok()) BadRow(i, *dots.error);
        t.level.push_back(std::move(dots.value));
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        auto edges = core::ParseEdgeList(rows[i].edges);
        if (!edges.ok()) BadRow(i, *edges.error);
        t.pairLevel.push_back(std::move(edges.value));
    }
    return t;
}

const Tables& Built() {
    // A function-local static is built once, on the first call, so either accessor may come first
    // and the references stay valid.
    static const Tables tables = Build();
    return tables;
}

}  // namespace

const std::vector<std::vector<engine::Vec2>>& BasicStuff::_level() {
    return Built().level;
}

const std::vector<std::vector<std::string>>& BasicStuff::_pairLevel() {
    return Built().pairLevel;
}

namespace core {

std::vector<LevelData> CatalogueLevels() {
    std::vector<LevelData> out;
    const auto& dots = BasicStuff::_level();
    const auto& edges = BasicStuff::_pairLevel();
    for (size_t i = 0; i < dots.size(); ++i)
        out.push_back({static_cast<int>(i) + 1, dots[i], edges[i]});
    // Build gives both tables one entry per row, so edges[i] exists for each i.
    return out;
}

}  // namespace core
