/*
 * Turns engine callbacks into text entries that the hooks send through Note to a vector owned by
 * the test, so the order of events across several objects can be compared at once.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"

namespace test {

// Records every hook it receives, as "name:Hook", into a shared journal.
class Probe : public engine::Component {
  public:
    std::vector<std::string>* journal = nullptr;
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (log_updates) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    bool log_updates = false;

    void Note(const std::string& hook) {
        // Without a label, the name is read at the time of the call: an object named listener logs
        // listener:Start.
        if (journal) journal->push_back((label.empty() ? gameObject().name() : label) + ":" + hook);
    }
};

inline Probe* AddProbe(engine::GameObject* object, std::vector<std::string>& journal,
                       std::string label = {}) {
    // The journal is still null inside AddComponent, so a hook that runs there leaves no entry.
    // The probe keeps a bare pointer, so the vector must outlive it.
    auto* p = object->AddComponent<Probe>();
    p->journal = &journal;
    p->label = std::move(label);
    return p;
}

}  // namespace test
