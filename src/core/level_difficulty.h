#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/level_parse.h"

namespace core {

// How hard a figure is for a player who strokes at random from a dot where a solution starts.
// The parts come from a fixed, seeded set of attempts, so one figure always gets the same
// numbers wherever it stands in the catalogue.
struct Difficulty {
    // 10 per bit of luck, 2 per bit of hidden start and half a point per edge.
    double score = 0;
    double stuck = 0;        // share of random attempts from a legal start that get stuck
    double luckBits = 0;     // -log2 of the share that get through: coin flips a guesser must win
    double traps = 0;        // moves per solution at which an edge on offer leads to a dead end
    double freeMoves = 0;    // moves per solution with more than one undrawn edge to choose from
    double forcedMoves = 0;  // moves per solution with a single undrawn edge
    // log2 of dots per starting dot when the start must be found: an open figure neither of
    // whose odd dots is a line end. A closed figure starts anywhere; a line end is seen at once.
    double startBits = 0;
    bool closed = false;
};

// Nothing, with the reason in why, when the level's edges do not form one stroke.
std::optional<Difficulty> MeasureDifficulty(const LevelData& level, std::string* why = nullptr);

// Indices of the scores far below those of the levels around them (up to three on each side).
std::vector<size_t> MuchEasierThanNeighbours(const std::vector<double>& scores);

}  // namespace core
