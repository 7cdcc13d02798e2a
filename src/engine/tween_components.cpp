/*
 * Plays a configured tween from 0 to 1 and lets Sample place the eased value between from and to.
 * Play cancels the earlier tween first, so one component never runs two. Disabling the component
 * cancels it without calling onFinished.
 */
#include "engine/tween_components.h"

#include "engine/game_object.h"

namespace engine {

void TweenComponent::Play() {
    Stop();
    tween_ = Tween::Value(gameObject(), 0, 1, duration, [this](float e) { Sample(e); });
    tween_.BindTo(*this).SetDelay(delay).SetRealtime(realtime);
    if (useCurve)
        tween_.SetEase(curve);
    else
        tween_.SetEase(ease);
    // Read the callback when it fires: code may set it after the tween started.
    tween_.OnComplete([this] {
        if (onFinished) onFinished();
    });
}

void TweenComponent::Stop() {
    tween_.Cancel();
}

void TweenComponent::OnEnable() {
    if (playOnEnable) Play();
}

void TweenComponent::OnDisable() {
    Stop();
}

namespace {
Vec3 Between(Vec3 from, Vec3 to, float e) {
    // The final step passes exactly 1 and gets the target without rounding.
    return e == 1.0f ? to : Lerp(from, to, e);
}
}  // namespace

void TweenPosition::Sample(float e) {
    transform().localPosition = Between(from, to, e);
}

void TweenScale::Sample(float e) {
    transform().localScale = Between(from, to, e);
}

void TweenRotation::Sample(float e) {
    transform().localEulerAngles = Between(from, to, e);
}

}  // namespace engine
