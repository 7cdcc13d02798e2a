#pragma once

// Game-services ids, issued by the game-services console. All of them live here.
struct GPGSIds {
    static constexpr const char* achievement_master = "unbroken_achievement_master";
    static constexpr const char* achievement_intermediate_master =
        "unbroken_achievement_intermediate_master";
    static constexpr const char* achievement_begginer = "unbroken_achievement_beginner";
    static constexpr const char* leaderboard_leaderboard = "unbroken_leaderboard_total_stars";
    static constexpr const char* achievement_intermediate = "unbroken_achievement_intermediate";
    static constexpr const char* achievement_king = "unbroken_achievement_king";
};
