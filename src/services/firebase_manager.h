#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/json_object.h"
#include "engine/ref.h"
#include "services/clients/analytics_client.h"

// The game's wrapper of the analytics client: sets it up once per run and sends events.
// Events are fire-and-forget; one that cannot be sent is dropped.
class FirebaseManager : public engine::Component {
  public:
    static engine::Ref<FirebaseManager> Inst;

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    bool firebaseInitialized = false;

    // The client it talks to, installed with the component: the splash gives it the local one,
    // tests a recording one. Without a client every event is dropped.
    std::shared_ptr<AnalyticsClient> client;

    void Awake() override;
    void Start() override;

    // Without a parameter object the event goes out bare; with one, as a single "data"
    // parameter holding the object's compact JSON.
    void CustomeEvents(const std::string& ename, const engine::JsonObject* obj = nullptr);

  private:
    void OnDependencies(DependencyStatus status);
    void InitializeFirebase();
};
