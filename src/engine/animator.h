#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

class GameObject;

// One named animation: a pose as a function of normalised time, over a duration.
struct Animation {
    static constexpr double kAtEnd = -1;
    struct Event {
        double at;  // seconds from the start; kAtEnd for the end
        std::function<void()> callback;
    };

    std::string name;
    double duration = 1;
    std::function<void(GameObject&, float t)> apply;
    bool realtime = false;  // count real time instead of game time
    bool loop = false;
    std::vector<Event> events;
};

// Plays named animations on its object: an entry animation when shown, others by trigger.
class Animator final : public Component {
  public:
    std::string entryAnimation;  // played when enabled; empty for none

    Animation& AddAnimation(Animation animation);
    Animation& AddAnimation(std::string name, double duration,
                            std::function<void(GameObject&, float)> apply);
    void BindTrigger(std::string trigger, std::string animation);
    // Fires once per play when the animation passes `at` seconds (Animation::kAtEnd: its end).
    void AddEvent(const std::string& animation, double at, std::function<void()> callback);

    void SetTrigger(const std::string& trigger);  // unknown triggers are ignored
    void Play(const std::string& animation);
    void Stop();

    const std::string& current() const { return current_; }
    bool playing() const { return !current_.empty(); }
    float normalizedTime() const { return t_; }
    bool HasAnimation(const std::string& name) const { return animations_.count(name) > 0; }

    void OnEnable() override;
    void Update() override;

  private:
    double Now() const;
    void Step();

    std::map<std::string, Animation> animations_;
    std::map<std::string, std::string> triggers_;
    std::string current_;
    double started_ = 0;
    double last_elapsed_ = -1;
    float t_ = 0;
};

namespace animations {
// CanvasGroup alpha 1 to 0 (a group is added when the object has none).
Animation FadeOut(double seconds);
Animation FadeIn(double seconds);
// Grows from 80 % with a slight overshoot while fading in.
Animation PopIn(double seconds);
}  // namespace animations

}  // namespace engine
