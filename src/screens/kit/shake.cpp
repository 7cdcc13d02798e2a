#include "screens/kit/shake.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

void Shake::Play() {
    engine::RectTransform& rect = engine::RectOf(gameObject());
    if (!playing_) rest_ = rect.anchoredPosition();
    rect.SetAnchoredPosition(rest_);
    started_ = engine().time().realtime;
    playing_ = true;
}

void Shake::Update() {
    if (!playing_) return;
    engine::RectTransform& rect = engine::RectOf(gameObject());
    const double age = engine().time().realtime - started_;
    if (age >= kSeconds) {
        playing_ = false;
        rect.SetAnchoredPosition(rest_);
        return;
    }
    const float left = 1 - static_cast<float>(age / kSeconds);
    const float swing =
        std::sin(2 * std::numbers::pi_v<float> * kWaves * static_cast<float>(age / kSeconds));
    rect.SetAnchoredPosition({rest_.x + kAmplitude * left * swing, rest_.y});
}
