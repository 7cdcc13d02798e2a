#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "state/level.h"

// What the harness reads back from a data folder after a kill.
namespace crash {

// The part of the stored preferences a start must come back with.
struct ResumeState {
    int stars = 10;
    bool hint = false;
    bool key = false;
    std::vector<Level> levels;

    bool operator==(const ResumeState& other) const;
    std::string Describe() const;
};

// Why a stored preference text is not one the game could have written whole, or empty.
std::string CheckPrefsText(const std::string& text);

// What the game must show after starting on `prefs` (nothing: no file yet), over a catalogue of
// `catalogueSize` levels.
ResumeState ExpectedResume(const std::optional<std::string>& prefs, int catalogueSize);

// The best scores and unlocked achievements the harness has seen in the game-services file. A
// kill may stop a report before it is stored, but what was stored never goes away.
struct GameServicesSeen {
    std::map<std::string, long long> best;
    std::set<std::string> unlocked;
};
// Checks the file at `path` (absent is fine) against what was seen and adds what is new. Returns
// why it fails, or empty.
std::string CheckGameServicesFile(const std::string& path, GameServicesSeen& seen);

// Checks the append-only analytics file at `path`: it reads, holds at least the `seen` events of
// earlier checks (updated), and has no more torn lines than there were `kills`.
std::string CheckAnalyticsFile(const std::string& path, size_t& seen, int kills);

// Why the share icon at `path` is not absent or a whole PNG, or empty.
std::string CheckIconFile(const std::string& path);

}  // namespace crash
