#include "screens/dashboard/page_bar.h"

#include <algorithm>

void PageBar::SetValue(float newValue) {
    value = std::clamp(newValue, 0.0f, 1.0f);
    if (content)
        content->SetAnchoredPosition({-value * contentTravel, content->anchoredPosition().y});
    if (handle) {
        const float track = engine::RectOf(gameObject()).sizeDelta.x - handle->sizeDelta.x;
        handle->SetAnchoredPosition({value * track, handle->anchoredPosition().y});
    }
}
