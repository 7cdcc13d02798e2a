#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/ref.h"

class ShareClient;

// Holds the operating system's share sheet for the run, so the dashboard of any scene reaches
// it. Lives on the game state's surviving object.
class ShareSheet : public engine::Component {
  public:
    static engine::Ref<ShareSheet> Inst;

    // Installed with the component: the splash gives it the platform's, tests a recording one.
    // Without a client every share is dropped.
    std::shared_ptr<ShareClient> client;

    void Awake() override;
};

// The share sheet the game plays with: the platform's own where it has one, else the local
// one (clipboard and share panel).
std::shared_ptr<ShareClient> MakeShareClient(engine::GameObject& host);
