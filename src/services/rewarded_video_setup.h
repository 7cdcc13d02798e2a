#pragma once

#include <memory>

#include "services/clients/local_rewarded_video.h"

namespace engine {
class GameObject;
}

// The client the game plays with: the local one, serving videos unless UNBROKEN_ADS says not.
std::shared_ptr<RewardedVideoClient> MakeRewardedVideoClient(engine::GameObject& host);
