#pragma once

#include <string>

// The messages the game shows in an alert.
namespace alert_text {
inline constexpr const char* kNoStarForHint = "You do not have enough star to use hint!";
inline constexpr const char* kNoStarForKey = "You do not have enough star to use key!";
inline constexpr const char* kNoRewardVideo =
    "Reward video not available! please try after some times";
inline constexpr const char* kNoInternet =
    "Internet not reachable ! Please check your internet connection.";
}  // namespace alert_text

// Opens an alert titled "Alert" over the dashboard, or over the in-play display when there is
// no dashboard. Nothing happens when neither is there.
void ShowAlert(const std::string& message);
