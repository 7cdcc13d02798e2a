/*
 * Chooses the analytics client's settings from an environment value and hooks the game state's
 * event callback to the current manager.
 */
#include "services/analytics_setup.h"

#include <cstdlib>

#include "engine/engine.h"
#include "services/clients/local_analytics.h"
#include "services/firebase_manager.h"
#include "state/gs.h"

std::shared_ptr<AnalyticsClient> MakeAnalyticsClient(engine::GameObject& host) {
    LocalAnalyticsSettings settings;
    auto answer = ParseAnalyticsSetting(std::getenv("UNBROKEN_ANALYTICS"));
    if (auto* chosen = std::get_if<DependencyStatus>(&answer))
        settings.dependencies = *chosen;
    else
        engine::DebugLog(std::get<std::string>(answer) + "; analytics available as usual");
    return std::make_shared<LocalAnalytics>(host, std::move(settings));
}

void RouteEventsToAnalytics(GS& gs) {
    // Looks the manager up at each event instead of capturing it, so a replaced manager is picked
    // up and events raised without one are dropped.
    gs.analyticsEvents = [](const std::string& ename, const engine::JsonObject* obj) {
        if (FirebaseManager* manager = FirebaseManager::Inst.get())
            manager->CustomeEvents(ename, obj);
    };
}
