#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/renderable.h"
#include "platform/headless/headless_runner.h"

namespace {

using engine::Engine;
using engine::GameObject;

// Draws one disc named after its object, at one depth for all: only the order tells them apart.
class Mark final : public engine::Component, public engine::Renderable {
  public:
    void Render(engine::RenderContext& context) override {
        engine::DrawCommand disc = engine::DrawCommand::Disc({10, 10}, 4, {1, 1, 1, 1});
        disc.source = gameObject().name();
        context.Emit(std::move(disc), 1);
    }
};

class Plain final : public engine::Component {};

// Writes its object's name into the journal at each Update; may make another of its kind then.
class Ticker final : public engine::Component {
  public:
    std::vector<std::string>* journal = nullptr;
    bool spawn = false;
    void Update() override {
        journal->push_back(gameObject().name());
        if (!spawn) return;
        spawn = false;
        engine().CreateObject("spawned")->AddComponent<Ticker>()->journal = journal;
    }
};

std::vector<std::string> Drawn(Engine& e) {
    std::vector<std::string> names;
    for (const engine::DrawCommand& c : e.lastFrame().commands) names.push_back(c.source);
    return names;
}

// Components that draw, made over several frames among others that do not, some of them hidden,
// switched off or destroyed meanwhile: those that draw do so in the order they were made.
TEST(RenderOrder, DrawersAtOneDepthDrawInTheOrderTheyWereMade) {
    engine::HeadlessRunner runner;
    GameObject* early = nullptr;
    runner.Boot([&](Engine& e) {
        e.RegisterScene("Only", [&](Engine& en) {
            en.CreateObject("plain")->AddComponent<Plain>();
            early = en.CreateObject("early");
            early->AddComponent<Plain>();
            en.CreateObject("a")->AddComponent<Mark>();
        });
    });
    Engine& e = runner.engine();
    runner.Frames(1);
    EXPECT_EQ(Drawn(e), (std::vector<std::string>{"a"}));

    GameObject* hidden = e.CreateObject("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Mark>();
    GameObject* doomed = e.CreateObject("doomed");
    doomed->AddComponent<Mark>();
    e.CreateObject("b")->AddComponent<Mark>();
    early->AddComponent<Mark>();  // an old object, a new drawer: it draws after the others
    runner.Frames(1);
    EXPECT_EQ(Drawn(e), (std::vector<std::string>{"a", "doomed", "b", "early"}));

    e.Destroy(doomed);
    GameObject* off = e.CreateObject("off");
    auto* offMark = off->AddComponent<Mark>();
    offMark->SetEnabled(false);
    runner.Frames(1);
    EXPECT_EQ(Drawn(e), (std::vector<std::string>{"a", "doomed", "b", "early"}))
        << "destroyed at the end of the frame it was asked in";
    runner.Frames(1);
    EXPECT_EQ(Drawn(e), (std::vector<std::string>{"a", "b", "early"}));

    hidden->SetActive(true);
    offMark->SetEnabled(true);
    e.CreateObject("c")->AddComponent<Mark>();
    runner.Frames(1);
    EXPECT_EQ(Drawn(e), (std::vector<std::string>{"a", "hidden", "b", "early", "off", "c"}));
}

// Updates run in the order the components were made, however many without an Update of their
// own lie between, and whether they were hidden, switched off or made during an Update.
TEST(UpdateOrder, ComponentsUpdateInTheOrderTheyWereMade) {
    engine::HeadlessRunner runner;
    std::vector<std::string> journal;
    const auto ticker = [&](GameObject* o) {
        auto* t = o->AddComponent<Ticker>();
        t->journal = &journal;
        return t;
    };
    GameObject* early = nullptr;
    runner.Boot([&](Engine& e) {
        e.RegisterScene("Only", [&](Engine& en) {
            en.CreateObject("plain")->AddComponent<Plain>();
            early = en.CreateObject("early");
            early->AddComponent<Plain>();
            ticker(en.CreateObject("a"));
        });
    });
    Engine& e = runner.engine();
    const auto frame = [&] {
        journal.clear();
        runner.Frames(1);
        return journal;
    };
    frame();
    EXPECT_EQ(frame(), (std::vector<std::string>{"a"}));

    GameObject* hidden = e.CreateObject("hidden");
    hidden->SetActive(false);
    ticker(hidden);
    for (int i = 0; i < 3; ++i) e.CreateObject("filler")->AddComponent<Plain>();
    Ticker* b = ticker(e.CreateObject("b"));
    ticker(early);
    frame();  // they start
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "early"}));

    b->SetEnabled(false);
    b->spawn = true;
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "early"}));
    b->SetEnabled(true);
    hidden->SetActive(true);
    // Shown, it starts and updates at once; b makes another, which waits for the next frame.
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "hidden", "b", "early"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "hidden", "b", "early", "spawned"}));
}

}  // namespace
