#pragma once

// The ad network's ids, in one place. The test ids are the network's published ones, which only
// ever serve test ads; `isTesting` of the ad wrapper chooses between the two rows.
namespace ad_ids {

inline constexpr const char* kTestAppId = "ca-app-pub-3940256099942544~3347511713";
inline constexpr const char* kTestRewardedUnitId = "ca-app-pub-3940256099942544/5224354917";

inline constexpr const char* kAppId = "ca-app-pub-unbroken~rewarded-app";
inline constexpr const char* kRewardedUnitId = "ca-app-pub-unbroken/rewarded-star";

}  // namespace ad_ids
