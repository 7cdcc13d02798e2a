/*
 * Changes values on game objects over time. The factories go through Make, which stamps both
 * clocks and adds a TweenState to the engine's TweenSystem; that list keeps the state alive, while
 * a Tween holds a weak reference, so its setters do nothing once the state is gone. AfterRoutines
 * turns elapsed time into an eased value and calls apply, on_update and, at the end, on_complete.
 * Cancelling only sets done, and the erase after the pass removes the state.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

struct TweenState {
    Engine* engine = nullptr;
    Ref<GameObject> owner;
    std::weak_ptr<void> bound;
    // Tells a tween that was never bound from one whose component is gone, since an empty weak_ptr
    // also reports expired.
    bool has_bound = false;
    // Both clocks are stamped at creation, so SetRealtime can choose between them afterwards.
    double start_game = 0;
    double start_real = 0;
    double duration = 0;
    double delay = 0;
    bool realtime = false;
    Ease ease = Ease::Linear;
    // Takes precedence over ease when set.
    std::optional<AnimationCurve> curve;
    std::function<void(float eased, bool finished)> apply;
    std::function<void(float)> on_update;
    std::function<void()> on_complete;
    bool done = false;

    bool Alive() const {
        return !done && owner && !owner->destroyed() && !(has_bound && bound.expired());
    }
    float Eased(float t) const { return curve ? curve->Evaluate(t) : ApplyEase(ease, t); }
};

// Keys must be in ascending time order. Outside their range the end values hold, and with no keys
// t comes back unchanged.
float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return t;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& k0 = keys[i - 1];
        const Key& k1 = keys[i];
        if (t > k1.time) continue;
        const float dt = k1.time - k0.time;
        if (dt <= 0) return k1.value;
        const float s = (t - k0.time) / dt, s2 = s * s, s3 = s2 * s;
        // Tangents are slopes per unit of time, hence the factor dt. With the EaseInOut keys, t =
        // 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
        return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * dt * k0.outTangent +
               (-2 * s3 + 3 * s2) * k1.value + (s3 - s2) * dt * k1.inTangent;
    }
    return keys.back().value;
}

AnimationCurve AnimationCurve::Linear() {
    return AnimationCurve{{{0, 0, 1, 1}, {1, 1, 1, 1}}};
}

AnimationCurve AnimationCurve::EaseInOut() {
    return AnimationCurve{{{0, 0, 0, 0}, {1, 1, 0, 0}}};
}

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InOut:
            return 0.5f - 0.5f * std::cos(t * 3.14159265358979f);
        case Ease::In:
            return t * t;
        case Ease::Out:
            return 1 - (1 - t) * (1 - t);
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            const float u = t - 1;
            // Overshoots before settling: t = 0.5 gives about 1.088, so eased values can exceed 1.
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

void TweenSystem::Add(std::shared_ptr<TweenState> state) {
    tweens_.push_back(std::move(state));
}

void TweenSystem::AfterRoutines(Engine& engine) {
    const Time& time = engine.time();
    // Index loop over owned copies: callbacks may start or end tweens.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // The list size is read again on each turn, so a tween started by a callback is reached in
        // this same pass.
        std::shared_ptr<TweenState> s = tweens_[i];
        if (!s->Alive()) {
            s->done = true;
            continue;
        }
        const double now = s->realtime ? time.realtime - s->start_real : time.time - s->start_game;
        const double elapsed = now - s->delay;
        // Nothing is applied during the delay. With start 10, delay 1 and duration 2, time 10.5 is
        // skipped, 12 gives t = 0.5 and 13 finishes.
        if (elapsed < 0) continue;
        // A zero duration finishes at its first step and never reaches the division below.
        const bool finished = s->duration <= 0 || elapsed + 1e-6 >= s->duration;
        const float t = finished ? 1.0f : static_cast<float>(elapsed / s->duration);
        const float eased = s->Eased(t);
        s->owner->MarkMoving();
        if (s->apply) s->apply(eased, finished);
        // Checked again after each callback, which may have cancelled the tween or destroyed its
        // object.
        if (s->on_update && s->Alive()) s->on_update(eased);
        if (!finished || !s->Alive()) continue;
        // Set before the callback, so that active() and CountOn already see this tween as ended.
        s->done = true;
        if (auto done = std::move(s->on_complete)) done();
    }
    // Erasing waits until the loop is over, so indexes stay valid while callbacks run.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& s) { return s->done; }),
                  tweens_.end());
}

Tween Tween::Make(GameObject& object, double seconds) {
    Engine& engine = object.engine();
    auto s = std::make_shared<TweenState>();
    s->engine = &engine;
    s->owner = &object;
    s->start_game = engine.time().time;
    s->start_real = engine.time().realtime;
    s->duration = std::max(0.0, seconds);
    engine.tweens().Add(s);
    return Tween(s);
}

namespace {
std::function<void(float, bool)> Vec3Apply(Vec3* target, Vec3 from, Vec3 to) {
    // The last step assigns the target itself, so a curve that ends on 0.5 still lands on `to`.
    return
        [target, from, to](float e, bool finished) { *target = finished ? to : Lerp(from, to, e); };
}
}  // namespace

Tween Tween::Scale(GameObject& object, Vec3 from, Vec3 to, double seconds) {
    Tween t = Make(object, seconds);
    // The lock succeeds because the system's list already holds the state.
    auto s = t.state_.lock();
    s->apply = Vec3Apply(&object.transform().localScale, from, to);
    s->apply(0, false);  // the start pose shows from this frame on
    return t;
}

Tween Tween::Rotate(GameObject& object, Vec3 from, Vec3 to, double seconds) {
    Tween t = Make(object, seconds);
    auto s = t.state_.lock();
    s->apply = Vec3Apply(&object.transform().localEulerAngles, from, to);
    s->apply(0, false);
    return t;
}

Tween Tween::Position(GameObject& object, Vec3 from, Vec3 to, double seconds) {
    Tween t = Make(object, seconds);
    auto s = t.state_.lock();
    s->apply = Vec3Apply(&object.transform().localPosition, from, to);
    s->apply(0, false);
    return t;
}

Tween Tween::Value(GameObject& object, float from, float to, double seconds,
                   std::function<void(float)> onUpdate) {
    Tween t = Make(object, seconds);
    auto s = t.state_.lock();
    s->apply = [from, to, fn = std::move(onUpdate)](float e, bool finished) {
        if (fn) fn(finished ? to : Lerp(from, to, e));
    };
    // Unlike the transform factories, this applies no start value; the first call comes from
    // AfterRoutines, after the delay.
    return t;
}

void Tween::CancelAll(GameObject& object) {
    // Marks without erasing, so a tween callback may call this in the middle of a pass.
    for (auto& s : object.engine().tweens().tweens())
        if (s->owner == &object) s->done = true;
}

int Tween::CountOn(GameObject& object) {
    int n = 0;
    for (auto& s : object.engine().tweens().tweens())
        if (s->owner == &object && s->Alive()) ++n;
    return n;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto s = state_.lock()) {
        s->ease = ease;
        // A curve left in place would override the new ease.
        s->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (auto s = state_.lock()) s->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    if (auto s = state_.lock()) s->delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::SetRealtime(bool realtime) {
    if (auto s = state_.lock()) s->realtime = realtime;
    return *this;
}

Tween& Tween::BindTo(const Component& component) {
    if (auto s = state_.lock()) {
        s->bound = component.LifeToken();
        s->has_bound = true;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void(float)> callback) {
    if (auto s = state_.lock()) s->on_update = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = state_.lock()) s->on_complete = std::move(callback);
    return *this;
}

void Tween::Cancel() {
    // The value stays where the last step left it, and on_complete does not fire.
    if (auto s = state_.lock()) s->done = true;
}

bool Tween::active() const {
    auto s = state_.lock();
    return s && s->Alive();
}

}  // namespace engine
