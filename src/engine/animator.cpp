/*
 * Plays one named animation at a time on its object and fires the events along its timeline. Play
 * sets the start time and takes the first step at once; Update takes one more each frame. A step
 * poses the object, then fires the events passed since the step before, then ends a play that has
 * run its length. `current_` links these parts: while it is empty, nothing plays.
 */
#include "engine/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween.h"
#include "engine/ui/canvas.h"

namespace engine {

// Adding a name again replaces the old animation together with its events. The map entry stays
// where it is, so references returned earlier now show the new animation.
Animation& Animator::AddAnimation(Animation animation) {
    std::string name = animation.name;
    return animations_[name] = std::move(animation);
}

Animation& Animator::AddAnimation(std::string name, double duration,
                                  std::function<void(GameObject&, float)> apply) {
    Animation a;
    a.name = std::move(name);
    a.duration = duration;
    a.apply = std::move(apply);
    return AddAnimation(std::move(a));
}

void Animator::BindTrigger(std::string trigger, std::string animation) {
    triggers_[std::move(trigger)] = std::move(animation);
}

// The animation has to be added before its events; for an unknown name the event is logged and
// dropped.
void Animator::AddEvent(const std::string& animation, double at, std::function<void()> callback) {
    auto it = animations_.find(animation);
    if (it == animations_.end()) {
        engine().log().Write("animator on " + gameObject().name() + ": no animation \"" +
                             animation + "\" for an event");
        return;
    }
    it->second.events.push_back({at, std::move(callback)});
}

// BindTrigger does not check the animation's name, so a wrong one shows up only here, in Play's
// log line.
void Animator::SetTrigger(const std::string& trigger) {
    auto it = triggers_.find(trigger);
    if (it != triggers_.end()) Play(it->second);
}

void Animator::Play(const std::string& animation) {
    if (!animations_.count(animation)) {
        engine().log().Write("animator on " + gameObject().name() + ": no animation \"" +
                             animation + "\"");
        return;
    }
    // Must be set before Now() is called, which picks the game or the real clock from the current
    // animation.
    current_ = animation;
    started_ = Now();
    // Lies before every event time, so that an event at 0 seconds still fires in the first step.
    last_elapsed_ = -1;
    t_ = 0;
    // Applies the first pose within this call. Event callbacks can therefore run before Play
    // returns, for instance all of them when the duration is 0.
    Step();
}

// The object keeps the pose it has, and events not yet reached do not fire.
void Animator::Stop() {
    current_.clear();
}

double Animator::Now() const {
    auto it = animations_.find(current_);
    const bool real = it != animations_.end() && it->second.realtime;
    return real ? engine().time().realtime : engine().time().time;
}

void Animator::OnEnable() {
    if (!entryAnimation.empty()) Play(entryAnimation);
}

void Animator::Update() {
    if (playing()) Step();
}

void Animator::Step() {
    // A copy, because a callback may change `current_`, and the loop below compares against the
    // name this step began with.
    const std::string name = current_;
    Animation& a = animations_[name];
    const double duration = std::max(0.0, a.duration);
    const double elapsed = Now() - started_;
    const bool finished = !a.loop && elapsed + 1e-6 >= duration;
    // A loop wraps around: with duration 2 and elapsed 5, `into` is 1 and `t_` is 0.5. A single
    // play that overshoots is set to exactly 1 below.
    const double into =
        duration <= 0 ? duration : (a.loop ? std::fmod(elapsed, duration) : elapsed);
    t_ = finished || duration <= 0 ? 1.0f : static_cast<float>(into / duration);
    if (a.apply) a.apply(gameObject(), t_);
    // A loop's poses come back; a single play's do not.
    if (a.apply && !a.loop) gameObject().MarkMoving();

    // Events between the last step and this one; a looping animation fires them every pass.
    // The small allowance keeps an event from firing twice when the clock lands just short.
    const std::weak_ptr<void> alive = LifeToken();
    const double before = last_elapsed_;
    const double reached = elapsed + 1e-6;
    // Stored before the callbacks run: a callback that calls Play resets this field, and a later
    // write would undo that.
    last_elapsed_ = reached;
    const bool looping = a.loop && duration > 0;
    // Covers every pass touched since the last step. With duration 2, `before` 1.5 and `reached`
    // 4.2, passes 0 to 2 are tried; an event at 0.5 falls at 0.5, 2.5 and 4.5, and only 2.5 fires.
    const double first_pass = looping ? std::floor(std::max(0.0, before) / duration) : 0;
    const double last_pass = looping ? std::floor(reached / duration) : 0;
    const std::vector<Animation::Event> events = a.events;  // a callback may add more
    for (double pass = first_pass; pass <= last_pass; ++pass) {
        for (const Animation::Event& e : events) {
            // An event placed beyond the duration is pulled back to the end, so it still fires.
            const double at = (e.at < 0 ? duration : std::min(e.at, duration)) + pass * duration;
            if (at <= before || at > reached) continue;
            if (e.callback) e.callback();
            // The callback may have destroyed us or started another animation.
            if (alive.expired() || current_ != name) return;
        }
    }
    // Cleared only after the events, so that callbacks at the end still find the animation
    // current.
    if (finished) current_.clear();
}

namespace animations {

namespace {
CanvasGroup& GroupOf(GameObject& object) {
    if (auto* g = object.GetComponent<CanvasGroup>()) return *g;
    return *object.AddComponent<CanvasGroup>();
}
}  // namespace

Animation FadeOut(double seconds) {
    Animation a;
    a.name = "FadeOut";
    a.duration = seconds;
    a.apply = [](GameObject& o, float t) { GroupOf(o).alpha = 1 - t; };
    return a;
}

Animation FadeIn(double seconds) {
    Animation a;
    a.name = "FadeIn";
    a.duration = seconds;
    a.apply = [](GameObject& o, float t) { GroupOf(o).alpha = t; };
    return a;
}

Animation PopIn(double seconds) {
    Animation a;
    a.name = "PopIn";
    a.duration = seconds;
    a.apply = [](GameObject& o, float t) {
        // Only x and y are scaled; z keeps its value. Alpha runs twice as fast and is full at t =
        // 0.5, while the scale is still settling.
        const float s = Lerp(0.8f, 1.0f, ApplyEase(Ease::OutBack, t));
        Vec3& scale = o.transform().localScale;
        scale.x = s;
        scale.y = s;
        GroupOf(o).alpha = std::min(1.0f, t * 2);
    };
    return a;
}

}  // namespace animations

}  // namespace engine
