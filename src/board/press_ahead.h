#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/renderable.h"

class MainScript;

// Tells the frame what a press on each dot that can take the next edge would draw there (the
// dot lit, the marker put on it, the stroke grown to it), so those are made while the board
// stands and the press only lays them. Draws nothing itself.
class PressAhead final : public engine::Component, public engine::Renderable {
  public:
    engine::Ref<MainScript> board;

    void Render(engine::RenderContext& context) override;
};
