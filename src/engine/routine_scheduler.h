#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/time.h"

namespace engine {

class Component;
class Engine;

// Every component's routines and delayed calls, resumed in the order they were started. A stopped
// routine is only marked: its frame may be the one running right now, so frames are destroyed
// by DestroyStopped once no routine is running.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler() { DestroyAll(); }
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    void Start(Component& owner, Routine routine, std::string name, bool is_invoke);
    // Stops the owner's routines (or delayed calls), all of them or those with the name.
    void Stop(const Component& owner, const std::string* name, bool invokes);
    bool Has(const Component& owner, const std::string& name, bool invokes) const;

    // Game and real seconds until the first routine could resume, as seen at `time`: 0 when one
    // waits for the next frame or polls a condition, infinity when none waits at all. Routines
    // of inactive objects cannot resume and do not count.
    double SecondsUntilDue(const Time& time) const;
    // Resumes every routine whose wait is over by `time`.
    void ResumeReady(const Time& time);
    // Destroys the frames of stopped and finished routines. While a routine is running nothing
    // is destroyed and the answer is false.
    bool DestroyStopped();
    // Destroys every frame, stopped or not (engine shutdown).
    void DestroyAll();
    bool resuming() const { return depth_ > 0; }

  private:
    struct Entry {
        Component* owner;
        std::weak_ptr<void> owner_life;
        std::string name;
        Routine routine;
        bool is_invoke;
        bool dead = false;
    };
    void Resume(Entry& entry);

    Engine& engine_;
    std::vector<std::unique_ptr<Entry>> entries_;
    int depth_ = 0;
};

}  // namespace engine
