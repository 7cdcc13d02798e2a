#pragma once

#include "engine/component.h"
#include "engine/renderable.h"
#include "services/clients/share_client.h"

// The desktop share sheet's own panel, drawn in front of everything the game draws: what was
// shared, that the text is on the clipboard, and where the picture to attach lies. A tap
// anywhere or the back key closes it; while it is open, touches do not reach the game.
class SharePanel final : public engine::Component, public engine::Renderable {
  public:
    static constexpr const char* kObjectName = "SharePanel";
    ShareContent content;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Render(engine::RenderContext& context) override;

  private:
    // The tap that opened the panel must not close it.
    bool open_ = false;
    bool closing_ = false;
};
