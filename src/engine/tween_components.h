#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/tween.h"

namespace engine {

// A tween configured on an object in a template that plays whenever the object is shown. It reads
// from/to while it runs, so code may adjust them after it started.
class TweenComponent : public Component {
  public:
    double duration = 0.3;
    double delay = 0;
    Ease ease = Ease::InOut;
    bool useCurve = false;
    AnimationCurve curve = AnimationCurve::EaseInOut();
    bool realtime = false;
    bool playOnEnable = true;
    std::function<void()> onFinished;

    void Play();  // from the start
    void Stop();
    bool playing() const { return tween_.active(); }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    virtual void Sample(float eased) = 0;

  private:
    Tween tween_;
};

class TweenPosition : public TweenComponent {
  public:
    Vec3 from, to;  // local positions
  protected:
    void Sample(float eased) override;
};

class TweenScale : public TweenComponent {
  public:
    Vec3 from{1, 1, 1}, to{1, 1, 1};

  protected:
    void Sample(float eased) override;
};

class TweenRotation : public TweenComponent {
  public:
    Vec3 from, to;  // local Euler degrees
  protected:
    void Sample(float eased) override;
};

}  // namespace engine
