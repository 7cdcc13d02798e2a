#pragma once

#include <memory>

class AnalyticsClient;
class GS;

namespace engine {
class GameObject;
}

// The client the game plays with: the local one, its dependency answer taken from
// UNBROKEN_ANALYTICS.
std::shared_ptr<AnalyticsClient> MakeAnalyticsClient(engine::GameObject& host);

// Lets the game state's events reach the analytics wrapper of the moment.
void RouteEventsToAnalytics(GS& gs);
