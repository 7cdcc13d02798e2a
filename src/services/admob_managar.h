#pragma once

#include "engine/component.h"
#include "engine/ref.h"

// The rewarded-video wrapper. Only its presence and test switch are needed so far.
class AdmobManagar : public engine::Component {
  public:
    static engine::Ref<AdmobManagar> Inst;
    bool isTesting = false;

    void Awake() override;
};
