#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/rect_transform.h"

// A horizontal scroll bar that pages a strip: value 0 shows the strip's start, 1 its end.
class PageBar : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> handle;   // slides along this object's rect
    engine::Ref<engine::RectTransform> content;  // the strip it moves
    float contentTravel = 0;                     // how far the strip moves from 0 to 1
    float value = 0;

    void SetValue(float newValue);
};
