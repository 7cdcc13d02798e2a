#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/system.h"

namespace engine {

class Component;
class Engine;
class GameObject;

// A curve of keys with tangents (cubic Hermite between keys), evaluated at t in [0, 1].
class AnimationCurve {
  public:
    struct Key {
        float time, value, inTangent, outTangent;
    };
    std::vector<Key> keys;

    float Evaluate(float t) const;
    static AnimationCurve Linear();
    // (0,0) to (1,1) with flat ends: slow start, slow finish.
    static AnimationCurve EaseInOut();
};

enum class Ease { Linear, InOut, In, Out, OutBack };
float ApplyEase(Ease ease, float t);

struct TweenState;

// Handle of a running tween; chain the setters on the value a factory returns. A tween belongs to
// its object: when the object is destroyed the tween ends silently, callbacks included.
class Tween {
  public:
    Tween() = default;

    static Tween Scale(GameObject& object, Vec3 from, Vec3 to, double seconds);
    static Tween Rotate(GameObject& object, Vec3 from, Vec3 to, double seconds);    // Euler degrees
    static Tween Position(GameObject& object, Vec3 from, Vec3 to, double seconds);  // local
    // Calls onUpdate with the eased value each frame, ending on `to`.
    static Tween Value(GameObject& object, float from, float to, double seconds,
                       std::function<void(float)> onUpdate);

    static void CancelAll(GameObject& object);
    static int CountOn(GameObject& object);

    Tween& SetEase(Ease ease);
    Tween& SetEase(AnimationCurve curve);
    Tween& SetDelay(double seconds);
    Tween& SetRealtime(bool realtime = true);  // count real time instead of game time
    // Callbacks also stop once this component is destroyed.
    Tween& BindTo(const Component& component);
    Tween& OnUpdate(std::function<void(float eased)> callback);
    Tween& OnComplete(std::function<void()> callback);

    void Cancel();
    bool active() const;

  private:
    explicit Tween(std::shared_ptr<TweenState> state) : state_(state) {}
    static Tween Make(GameObject& object, double seconds);
    std::weak_ptr<TweenState> state_;
};

// Advances every tween after the routines, in the order they were started.
class TweenSystem : public System {
  public:
    void AfterRoutines(Engine& engine) override;
    void Add(std::shared_ptr<TweenState> state);
    bool NeedsFrames() const override { return !tweens_.empty(); }
    std::vector<std::shared_ptr<TweenState>>& tweens() { return tweens_; }

  private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
