#pragma once

#include "engine/component.h"

// Keeps its object facing the main camera.
class BillBoard : public engine::Component {
  public:
    void Update() override;
};
