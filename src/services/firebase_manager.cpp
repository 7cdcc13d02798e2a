/*
 * Brings the analytics client up in steps and lets events through once it is ready. Start asks for
 * a dependency check, the answer arrives in a callback, and only an Available status leads on to
 * the setup that sets firebaseInitialized. Until then CustomeEvents drops what it is given.
 */
#include "services/firebase_manager.h"

#include "engine/engine.h"

engine::Ref<FirebaseManager> FirebaseManager::Inst;

namespace {

// Every install reports as this one user: the game keeps no player identity.
constexpr const char* kUserId = "uber_user_510";
constexpr double kMinimumSessionSeconds = 10;
constexpr double kSessionTimeoutSeconds = 30 * 60;

}  // namespace

void FirebaseManager::Awake() {
    Inst = this;
    engine().DontDestroyOnLoad(&gameObject());
}

void FirebaseManager::Start() {
    if (!client) {
        engine::DebugLog("analytics: no client installed");
        return;
    }
    // The callback holds a Ref and tests it, so an answer that arrives after the manager is gone
    // is ignored.
    engine::Ref<FirebaseManager> self(this);
    client->CheckAndFixDependencies([self](DependencyStatus status) {
        if (FirebaseManager* manager = self.get()) manager->OnDependencies(status);
    });
}

void FirebaseManager::OnDependencies(DependencyStatus status) {
    dependencyStatus = status;
    if (status == DependencyStatus::Available) {
        InitializeFirebase();
        return;
    }
    engine::DebugLog(std::string("Could not resolve all Firebase dependencies: ") +
                     DependencyStatusName(status));
}

void FirebaseManager::InitializeFirebase() {
    engine::DebugLog("Enabling data collection.");
    client->SetAnalyticsCollectionEnabled(true);
    engine::DebugLog("Set user properties.");
    client->SetUserProperty(kUserPropertySignUpMethod, "Google");
    client->SetUserId(kUserId);
    client->SetMinimumSessionDuration(kMinimumSessionSeconds);
    client->SetSessionTimeoutDuration(kSessionTimeoutSeconds);
    // Set last, so no event passes before the user and session settings are in place.
    firebaseInitialized = true;
}

void FirebaseManager::CustomeEvents(const std::string& ename, const engine::JsonObject* obj) {
    const engine::JsonObject none;
    const engine::JsonObject& params = obj ? *obj : none;
    if (!engine().platform().NetworkReachable() || !firebaseInitialized || !client) return;
    // An empty object is treated like a null one: the event goes out without the "data" parameter.
    if (params.Count() == 0)
        client->LogEvent(ename);
    else
        client->LogEvent(ename, "data", params.Print());
}
