// Prints where the dots of a level's solution are on a window of a given size, one "x y" line
// per dot in drawing order, so a script can press them in the real window.
//
// usage: unbroken_solution_points LEVEL WIDTH HEIGHT     (LEVEL from 1)
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "../bench_game.h"

namespace {

bool ReadInt(std::string_view text, int lowest, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && out >= lowest;
}

}  // namespace

int main(int argc, char** argv) {
    const int levels = static_cast<int>(BasicStuff::_level().size());
    int level = 0, width = 0, height = 0;
    if (argc != 4 || !ReadInt(argv[1], 1, level) || level > levels || !ReadInt(argv[2], 1, width) ||
        !ReadInt(argv[3], 1, height)) {
        std::fprintf(stderr, "usage: %s LEVEL WIDTH HEIGHT   (LEVEL from 1 to %d)\n", argv[0],
                     levels);
        return 2;
    }
    bench::Game game({static_cast<float>(width), static_cast<float>(height)}, "points");
    game.OpenLevel(level - 1);
    for (const engine::Vec2 p : game.SolutionPath())
        std::printf("%ld %ld\n", std::lround(p.x), std::lround(p.y));
    return 0;
}
