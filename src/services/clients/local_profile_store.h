#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

// What the local game-services client remembers for each profile, and its file.
struct ProfileProgress {
    std::map<std::string, long long> bestScores;  // by leaderboard id
    std::map<std::string, double>
        achievements;  // progress by achievement id; 100 or more: unlocked
};

using ProfileBook = std::map<std::string, ProfileProgress>;  // by profile name

// A stored score outside 0..kMaxStoredScore is clamped as it is read.
inline constexpr long long kMaxStoredScore = 1000000000;
// The largest game-services file read at sign-in.
inline constexpr size_t kProfileFileLimit = 16u << 20;

// {"profiles":{"<name>":{"achievements":{"<id>":200.0},"scores":{"<id>":12}}}}
std::string SerializeProfiles(const ProfileBook& book);
// The profiles, or why the text cannot be read (any unusable member counts).
std::variant<ProfileBook, std::string> ParseProfiles(const std::string& text);

// Reads what it can: a member of the wrong type is left out alone and a score out of range is
// clamped, each with a note naming it. `error` is set when the text has no profiles object.
struct RecoveredProfiles {
    ProfileBook book;
    std::vector<std::string> notes;
    std::string error;
};
RecoveredProfiles ParseProfilesRecovering(const std::string& text);

struct ProfileLoad {
    ProfileBook book;
    std::vector<std::string> notes;  // for the log, when the file could not be used whole
    bool writable = true;  // false: the file exists but cannot be read; never save over it
};

// A missing file is an empty book. One read in part is copied aside first (never overwritten).
// One that cannot be read at all (permissions, a folder, an I/O error, too large) leaves the book
// empty and not writable.
ProfileLoad LoadProfiles(const std::string& path);
// Replaces the file atomically; returns an error message, or empty on success.
std::string SaveProfiles(const std::string& path, const ProfileBook& book);
