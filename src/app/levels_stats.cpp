/*
 * Measures the difficulty of each level and prints a table with a summary line.
 * WriteDifficultyTable collects all rows before printing, because a level can be marked as much
 * easier than its neighbours only once every score is known. LevelsStatsCommand picks the levels
 * and turns the unmeasured count into an exit code.
 */
#include "app/levels_stats.h"

#include <cstdio>
#include <ostream>

#include "app/levels_commands.h"
#include "core/basic_stuff.h"
#include "core/level_difficulty.h"

namespace app {

namespace {

// The field widths in Row match these titles, so a change to one needs the same change in the
// other.
constexpr const char* kHeader =
    "level  dots  edges  closed  score  stuck  luck  traps  free  forced  start\n";

std::string Row(const core::LevelData& level, const core::Difficulty& d) {
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "%5d  %4zu  %5zu  %6s  %5.1f  %5.2f  %4.2f  %5.1f  %4.1f  %6.1f  %5.2f",
                  level.number, level.dots.size(), level.edges.size(), d.closed ? "yes" : "no",
                  d.score, d.stuck, d.luckBits, d.traps, d.freeMoves, d.forcedMoves, d.startBits);
    return buf;
}

}  // namespace

int WriteDifficultyTable(const std::vector<core::LevelData>& levels, std::ostream& out) {
    std::vector<std::string> rows;
    std::vector<double> scores;
    // Maps a score's index to its row, since an unmeasured level has a row but no score: if the
    // second of three levels fails, scores 0 and 1 belong to rows 0 and 2.
    std::vector<size_t> row_of_score;
    int unmeasured = 0;
    for (const auto& level : levels) {
        std::string why;
        if (const auto d = core::MeasureDifficulty(level, &why)) {
            row_of_score.push_back(rows.size());
            scores.push_back(d->score);
            rows.push_back(Row(level, *d));
        } else {
            ++unmeasured;
            rows.push_back("level " + std::to_string(level.number) + ": not measured, it " + why);
        }
    }
    std::vector<bool> flagged(rows.size(), false);
    std::string easier;
    for (size_t i : core::MuchEasierThanNeighbours(scores)) {
        // Each level adds exactly one row, so a row's index is also its level's index.
        flagged[row_of_score[i]] = true;
        easier += (easier.empty() ? "" : ", ") + std::to_string(levels[row_of_score[i]].number);
    }
    out << kHeader;
    for (size_t r = 0; r < rows.size(); ++r)
        out << rows[r] << (flagged[r] ? "  much easier than its neighbours\n" : "\n");
    const size_t measured = scores.size();
    out << measured << (measured == 1 ? " level" : " levels") << " measured";
    if (unmeasured) out << ", " << unmeasured << " not";
    out << "; much easier than their neighbours: " << (easier.empty() ? "none" : easier) << '\n';
    return unmeasured;
}

int LevelsStatsCommand(const std::string& path, std::ostream& out, std::ostream& err) {
    std::vector<core::LevelData> levels;
    if (path.empty()) {
        levels = core::CatalogueLevels();
    } else {
        auto read = ReadLevelsFile(path, err);
        if (!read) return 2;
        levels = std::move(*read);
    }
    return WriteDifficultyTable(levels, out) == 0 ? 0 : 1;
}

}  // namespace app
