#pragma once

#include <map>
#include <string>
#include <variant>

// What the local game-services client remembers for each profile, and its file.
struct ProfileProgress {
    std::map<std::string, long long> bestScores;  // by leaderboard id
    std::map<std::string, double>
        achievements;  // progress by achievement id; 100 or more: unlocked
};

using ProfileBook = std::map<std::string, ProfileProgress>;  // by profile name

// {"profiles":{"<name>":{"scores":{"<id>":12},"achievements":{"<id>":200.0}}}}
std::string SerializeProfiles(const ProfileBook& book);
// The profiles, or why the text cannot be read.
std::variant<ProfileBook, std::string> ParseProfiles(const std::string& text);

struct ProfileLoad {
    ProfileBook book;
    std::string note;  // for the log when the file could not be used; empty otherwise
};

// A missing file is an empty book. An unreadable one is copied aside (never overwritten) and the
// book starts empty.
ProfileLoad LoadProfiles(const std::string& path);
// Replaces the file atomically; returns an error message, or empty on success.
std::string SaveProfiles(const std::string& path, const ProfileBook& book);
