#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/level.h"

// The rules for the stored progress document, kept apart from GS so they can be tested alone.
namespace state {

// The list a first run starts from: `count` records numbered from 1, only the first unlocked.
std::vector<Level> BuildLevelList(int count);

// The sensible ranges of a stored record; values outside are clamped as they are read.
inline constexpr int kMaxLevelNumber = 1000000;
inline constexpr int kMaxRating = 3;

struct ProgressRead {
    std::optional<LevelDetail> detail;
    std::string error;               // why the text cannot be used, when detail is empty
    std::vector<std::string> notes;  // members read as their default or clamped, by record
};

// Reads a stored document. Text that is not JSON, not an object, or has no `_levelList` array is
// unusable; inside the list a missing member reads as 0 or false, a member of the wrong type reads
// the same and is noted, and numbers outside their range are clamped and noted.
ProgressRead ReadProgress(const std::string& text);

// A shorter stored list overlays the built one record by record; an equal or longer one replaces
// it whole, extra records included.
LevelDetail MergeProgress(std::vector<Level> built, LevelDetail stored);

// How many records may be opened as a board: the stored list can be longer than the catalogue.
int PlayableCount(const LevelDetail& detail, int catalogueSize);

}  // namespace state
