/*
 * Checks that looking up components by type gives current answers although the object remembers
 * earlier ones. The fixture boots a headless engine whose scene makes one empty object. The tests
 * add components to it and compare GetComponent, which gives the first match, and
 * ForEachComponent, which visits the matches in the order they were added. Small component
 * families defined here exercise lookup through base classes and through a second, non-component
 * base.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/renderable.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "platform/headless/headless_runner.h"

namespace {

using engine::GameObject;

// Looks up a sibling while it wakes, the way scripts find their parts.
class SeesSiblingText : public engine::Component {
  public:
    engine::Text* seen = nullptr;
    void Awake() override { seen = gameObject().GetComponent<engine::Text>(); }
};

// A family below a base that is looked up, two levels deep, and a component that also draws.
class Shape : public engine::Component {
  public:
    using LookupBases = std::tuple<Shape>;
};
// This alias hides the one inherited from Shape, so Shape has to be listed again or a Tile would
// no longer be found as a Shape.
class Tile : public Shape {
  public:
    using LookupBases = std::tuple<Tile, Shape>;
};
// Declares no list of its own and inherits Tile's, which makes it visible as a Tile and as a
// Shape; its own exact type needs no listing.
class Corner final : public Tile {};
class Round final : public Shape {};
class Sketch final : public engine::Component, public engine::Renderable {
  public:
    void Render(engine::RenderContext&) override {}
};

class ComponentLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        // Boot has to load the scene before it returns, because the tests use the object straight
        // away without running a frame.
        runner.Boot([this](engine::Engine& e) {
            e.RegisterScene("S", [this](engine::Engine& en) { object = en.CreateObject("o"); });
        });
    }
    engine::HeadlessRunner runner;
    GameObject* object = nullptr;
};

// Lookups are remembered, so each kind of change must show in the next answer.
TEST_F(ComponentLookup, AnswersFollowComponentsAsTheyAreAdded) {
    // Asking before anything is added makes the object remember two misses, which the additions
    // below must overturn.
    EXPECT_EQ(object->GetComponent<engine::Graphic>(), nullptr);
    EXPECT_EQ(object->GetComponent<engine::Button>(), nullptr);
    auto* button = object->AddComponent<engine::Button>();
    EXPECT_EQ(object->GetComponent<engine::Button>(), button);
    // Button is not a Graphic, so adding it must leave this answer empty.
    EXPECT_EQ(object->GetComponent<engine::Graphic>(), nullptr);
    auto* text = object->AddComponent<engine::Text>();
    auto* panel = object->AddComponent<engine::Panel>();
    EXPECT_EQ(object->GetComponent<engine::Graphic>(), text);  // the first one added
    EXPECT_EQ(object->GetComponent<engine::Panel>(), panel);
    std::vector<engine::Graphic*> graphics;
    object->ForEachComponent<engine::Graphic>([&](engine::Graphic* g) { graphics.push_back(g); });
    EXPECT_EQ(graphics, (std::vector<engine::Graphic*>{text, panel}));
}

TEST_F(ComponentLookup, FindsAComponentAsItselfAndAsEveryBaseItLists) {
    auto* round = object->AddComponent<Round>();
    auto* corner = object->AddComponent<Corner>();
    auto* sketch = object->AddComponent<Sketch>();
    std::vector<Shape*> shapes;
    object->ForEachComponent<Shape>([&](Shape* s) { shapes.push_back(s); });
    // Round gets here through Shape's list and Corner through Tile's. The order is that of adding,
    // not of depth in the family.
    EXPECT_EQ(shapes, (std::vector<Shape*>{round, corner}));
    EXPECT_EQ(object->GetComponent<Tile>(), corner);
    EXPECT_EQ(object->GetComponent<Corner>(), corner);
    EXPECT_EQ(object->GetComponent<Round>(), round);
    // The drawing part of a component sits apart from its component part.
    EXPECT_EQ(object->GetComponent<engine::Renderable>(), static_cast<engine::Renderable*>(sketch));
    std::vector<engine::Component*> all;
    object->ForEachComponent<engine::Component>([&](engine::Component* c) { all.push_back(c); });
    std::vector<engine::Component*> added;
    // The object's own component list serves as the reference: a visit by the common base must
    // give the same pointers in the same order.
    for (const auto& c : object->components()) added.push_back(c.get());
    EXPECT_EQ(all, added);
    EXPECT_EQ(all.size(), 3u);
}

TEST_F(ComponentLookup, AwakeFindsTheComponentsAddedBeforeIt) {
    EXPECT_EQ(object->GetComponent<engine::Text>(), nullptr);  // remembered as missing
    auto* text = object->AddComponent<engine::Text>();
    // Awake runs inside AddComponent, so the sibling it found can be read from the returned
    // pointer at once.
    EXPECT_EQ(object->AddComponent<SeesSiblingText>()->seen, text);
}

TEST_F(ComponentLookup, VisitingSeesComponentsAddedOnTheWay) {
    auto* first = object->AddComponent<engine::Panel>();
    std::vector<engine::Graphic*> visited;
    engine::Panel* added = nullptr;
    object->ForEachComponent<engine::Graphic>([&](engine::Graphic* g) {
        visited.push_back(g);
        // Adds just one panel. Without the check, each visited panel would add another one to
        // visit and the loop would not end.
        if (!added) added = object->AddComponent<engine::Panel>();
        object->GetComponent<engine::Button>();  // another lookup mid-visit must not upset it
    });
    EXPECT_EQ(visited, (std::vector<engine::Graphic*>{first, added}));
}

}  // namespace
