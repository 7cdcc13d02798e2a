/*
 * Builds the local rewarded-video client with an ads setting read from the environment.
 */
#include "services/rewarded_video_setup.h"

#include <cstdlib>

#include "engine/engine.h"

std::shared_ptr<RewardedVideoClient> MakeRewardedVideoClient(engine::GameObject& host) {
    LocalRewardedVideoSettings settings;
    auto ads = ParseAdsSetting(std::getenv("UNBROKEN_ADS"));
    // Otherwise the result is a text, which is logged while the default setting stays.
    if (auto* chosen = std::get_if<AdsSetting>(&ads))
        settings.ads = *chosen;
    else
        engine::DebugLog(std::get<std::string>(ads) + "; serving videos as usual");
    return std::make_shared<LocalRewardedVideo>(host, std::move(settings));
}
