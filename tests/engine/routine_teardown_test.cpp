/*
 * Checks that a coroutine's locals are destroyed while the component that started it, and that
 * component's object, can still be read. Rig boots a headless engine with one Holder under a
 * parent object, and the routine keeps a Farewell whose destructor writes to the journal. Each
 * case then ends the routine in a different way and compares the journal's exact order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/headless/headless_runner.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::HeadlessRunner;
using engine::Routine;
using Journal = std::vector<std::string>;

// A component whose routine holds a local that reads its owner when the frame goes away, as a
// guard that restores its owner's state would.
class Holder : public engine::Component {
  public:
    Journal* journal = nullptr;
    std::string tag = "holder";

    struct Farewell {
        Holder* owner;
        // Reads both the component and its object, so it would touch dead memory if the coroutine
        // frame outlived either of them.
        ~Farewell() { owner->journal->push_back(owner->tag + " on " + owner->gameObject().name()); }
    };

    Routine Hold() {
        Farewell farewell{this};
        // The loop has no exit, so the destructor above can run only when the suspended frame
        // itself is destroyed.
        for (;;) co_await engine::NextFrame{};
    }
    Routine DestroyOwnObjectThenHold() {
        Farewell farewell{this};
        co_await engine::NextFrame{};
        // The coroutine is running at this point, and C++ allows only a suspended one to be
        // destroyed. Its frame can therefore go no sooner than the next wait, and the component
        // and object must still be readable then.
        engine().DestroyNow(&gameObject());
        for (;;) co_await engine::NextFrame{};
    }
    void OnDestroy() override { journal->push_back("OnDestroy"); }
};

struct Rig {
    // Held by pointer so that the shutdown case can destroy the engine while the rig and the
    // journal live on.
    std::unique_ptr<HeadlessRunner> runner = std::make_unique<HeadlessRunner>();
    GameObject* parent = nullptr;
    GameObject* object = nullptr;
    Holder* holder = nullptr;

    explicit Rig(Journal& journal) {
        // The scene callback keeps this and a reference to the journal, so the rig must not move.
        runner->Boot([this, &journal](Engine& e) {
            e.RegisterScene("Only", [this, &journal](Engine& en) {
                parent = en.CreateObject("parent");
                object = en.CreateObject("held", parent);
                holder = object->AddComponent<Holder>();
                holder->journal = &journal;
            });
            e.RegisterScene("Other", [](Engine& en) { en.CreateObject("other"); });
        });
        runner->Frames(1);
    }
    Engine& engine() { return runner->engine(); }
};

TEST(RoutineTeardown, FramesGoBeforeTheirOwnerOnEveryPath) {
    struct Case {
        const char* name;
        bool own_destroy;  // the routine destroys its own object
        std::function<void(Rig&)> kill;
        // OnDestroy comes before the frame's own line wherever an object is destroyed; shutting
        // the engine down gives the frame's line alone.
        Journal expected;
    };
    const Case cases[] = {
        {"destroyed at the end of the frame",
         false,
         [](Rig& r) {
             r.engine().Destroy(r.object);
             r.runner->Frames(1);
         },
         {"OnDestroy", "holder on held"}},
        {"parent destroyed at the end of the frame",
         false,
         [](Rig& r) {
             r.engine().Destroy(r.parent);
             r.runner->Frames(1);
         },
         {"OnDestroy", "holder on held"}},
        {"destroyed now",
         false,
         [](Rig& r) { r.engine().DestroyNow(r.object); },
         {"OnDestroy", "holder on held"}},
        {"destroyed now from its own routine",
         true,
         [](Rig& r) { r.runner->Frames(2); },
         {"OnDestroy", "holder on held"}},
        {"scene replaced",
         false,
         [](Rig& r) {
             r.engine().LoadScene("Other");
             r.runner->Frames(1);
         },
         {"OnDestroy", "holder on held"}},
        {"engine shut down", false, [](Rig& r) { r.runner.reset(); }, {"holder on held"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the rig and so destroyed after it, which keeps the journal valid for
        // anything written while the engine goes down.
        Journal journal;
        Rig rig(journal);
        rig.holder->StartRoutine(c.own_destroy ? rig.holder->DestroyOwnObjectThenHold()
                                               : rig.holder->Hold());
        c.kill(rig);
        EXPECT_EQ(journal, c.expected);
        // Null after the shutdown case, which has no engine left to run.
        if (rig.runner) {
            rig.runner->Frames(2);
            EXPECT_EQ(journal, c.expected) << "the frame goes exactly once";
        }
    }
}

}  // namespace
