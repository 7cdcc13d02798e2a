/*
 * Checks the order in which the engine calls component hooks when objects are made, shown, hidden
 * and destroyed, when scenes change and when the application pauses or quits. Probes append
 * "name:Hook" to a journal shared through World. A test lets the first scene settle for a frame,
 * clears the journal, acts, and compares the whole sequence. Markers such as "--requested"
 * separate what happens within a call from what waits for a later frame.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/headless/headless_runner.h"
#include "probe.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::HeadlessRunner;
using engine::Routine;
using Journal = std::vector<std::string>;

// A probe whose hidden hook opens a follow-up, the way a closing popup does.
class ClosingPopup : public test::Probe {
  public:
    engine::Template followUp;
    void Close() { StartRoutine(CloseRoutine()); }

  private:
    Routine CloseRoutine() {
        co_await engine::WaitRealtime(0.3);
        // Destroy only asks for the end of the frame, so the object, its parent and followUp can
        // still be used on the next line. That is also why the new popup wakes before this one is
        // hidden.
        engine().Destroy(&gameObject());
        engine().Instantiate(followUp, gameObject().parent());
    }
};

engine::Template ProbeTemplate(Journal& journal, std::string name) {
    // The name is copied because the template outlives this call. The journal is held by reference
    // and must outlive the template.
    return [&journal, name](GameObject* parent) {
        GameObject* o = engine::Engine::Current().CreateObject(name, parent);
        // The parent gets its probe before the child exists, which is why its Awake and OnEnable
        // come first in the journal.
        test::AddProbe(o, journal);
        GameObject* child = engine::Engine::Current().CreateObject(name + ".child", o);
        test::AddProbe(child, journal);
        return o;
    };
}

// A booted engine with a root object that records its hooks.
struct World {
    HeadlessRunner runner;
    Journal journal;
    GameObject* root = nullptr;

    World() {
        runner.Boot([this](Engine& e) {
            // The lambda stores into this World through the captured pointer, so the World must
            // stay where it was built.
            e.RegisterScene("First", [this](Engine& en) {
                root = en.CreateObject("root");
                test::AddProbe(root, journal);
            });
            e.RegisterScene("Second", [this](Engine& en) {
                test::AddProbe(en.CreateObject("second"), journal);
            });
        });
    }
};

TEST(FrameOrder, HookSequences) {
    struct Case {
        const char* name;
        std::function<void(World&)> act;
        Journal expected;
    };
    const std::vector<Case> cases = {
        {"instantiate wakes the whole tree at once, starts it next frame",
         [](World& f) {
             f.runner.engine().Instantiate(ProbeTemplate(f.journal, "a"), f.root);
             // Marks the end of the call: the Awake and OnEnable entries must stand before it, and
             // the Start entries after it.
             f.journal.push_back("--frame");
             f.runner.Frames(1);
         },
         {"a:Awake", "a:OnEnable", "a.child:Awake", "a.child:OnEnable", "--frame", "a:Start",
          "a.child:Start"}},
        {"destroy runs hidden hooks, then destroyed hooks, at the end of the frame",
         [](World& f) {
             GameObject* a = f.runner.engine().Instantiate(ProbeTemplate(f.journal, "a"), f.root);
             f.runner.Frames(1);
             // Drops the entries from waking and starting, so that only the destruction is
             // compared.
             f.journal.clear();
             f.runner.engine().Destroy(a);
             f.journal.push_back("--requested");
             f.runner.Frames(1);
         },
         {"--requested", "a:OnDisable", "a.child:OnDisable", "a:OnDestroy", "a.child:OnDestroy"}},
        {"a follow-up made in a closing routine is shown before the closed one is hidden",
         [](World& f) {
             GameObject* popup = f.runner.engine().CreateObject("popup", f.root);
             auto* p = popup->AddComponent<ClosingPopup>();
             p->journal = &f.journal;
             p->followUp = ProbeTemplate(f.journal, "next");
             f.runner.Frames(1);
             f.journal.clear();
             p->Close();
             // The routine waits 0.3 seconds; the remaining 0.1 leaves several frames for the
             // popup to go and the follow-up to start.
             f.runner.Advance(0.4);
         },
         {"next:Awake", "next:OnEnable", "next.child:Awake", "next.child:OnEnable",
          "popup:OnDisable", "popup:OnDestroy", "next:Start", "next.child:Start"}},
        {"a scene load discards all but the surviving objects",
         [](World& f) {
             GameObject* keep = f.runner.engine().CreateObject("keep");
             test::AddProbe(keep, f.journal);
             // The kept object has a probe too, so its absence from the expected journal shows
             // that the load neither hid, destroyed nor woke it again.
             f.runner.engine().DontDestroyOnLoad(keep);
             f.runner.Frames(1);
             f.journal.clear();
             f.runner.engine().LoadScene("Second");
             f.journal.push_back("--requested");
             // The load is only requested above, so it needs a frame to take place, and the new
             // scene's object needs another to start.
             f.runner.Frames(2);
         },
         {"--requested", "root:OnDisable", "root:OnDestroy", "second:Awake", "second:OnEnable",
          "second:Start"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so objects and scenes from one cannot show up in the next
        // journal.
        World f;
        f.runner.Frames(1);
        f.journal.clear();
        c.act(f);
        EXPECT_EQ(f.journal, c.expected);
    }
}

TEST(FrameOrder, LifecycleNotificationsReachEveryComponent) {
    World w;
    auto& runner = w.runner;
    auto& journal = w.journal;
    runner.Frames(1);
    journal.clear();
    runner.Pause();
    runner.Resume();
    runner.Quit();
    // Quit tells the components and stops the engine, but no OnDisable or OnDestroy is logged by
    // the time it returns.
    EXPECT_EQ(journal, (Journal{"root:Pause", "root:Resume", "root:Quit"}));
    EXPECT_FALSE(runner.engine().running());
}

TEST(FrameOrder, InactiveObjectsWakeWhenShown) {
    World w;
    auto& runner = w.runner;
    auto& journal = w.journal;
    runner.Frames(1);
    journal.clear();
    GameObject* hidden = runner.engine().Instantiate(
        [&journal](GameObject* parent) {
            GameObject* o = Engine::Current().CreateObject("hidden", parent);
            // Must come before the probe is added: on an active object the probe would wake at
            // once.
            o->SetActive(false);
            test::AddProbe(o, journal);
            return o;
        },
        w.root);
    runner.Frames(2);
    EXPECT_TRUE(journal.empty());
    hidden->SetActive(true);
    // Hidden again before a frame runs, so the object wakes, is enabled and is disabled within the
    // two calls, and Start must not follow in the next frame.
    hidden->SetActive(false);
    runner.Frames(1);
    EXPECT_EQ(journal, (Journal{"hidden:Awake", "hidden:OnEnable", "hidden:OnDisable"}));
}

}  // namespace
