/*
 * Checks frame by frame that a callback given to LaterWhile runs once its frame count has passed,
 * and never if the object it was tied to is gone by then. Rig boots a headless engine with a
 * single scene that holds the component. Each table row then steps that engine and compares a
 * running count after each frame.
 */
#include "services/clients/client_answers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_runner.h"

namespace {

struct Rig {
    engine::HeadlessRunner runner;
    ClientAnswers* answers = nullptr;

    Rig() {
        runner.Boot([this](engine::Engine& e) {
            e.RegisterScene("Only", [this](engine::Engine& en) {
                answers = en.CreateObject("answers")->AddComponent<ClientAnswers>();
            });
        });
        runner.Frames(1);
    }
};

TEST(ClientAnswers, AnAnswerArrivesAfterItsFramesOnlyWhileItsClientLives) {
    struct Case {
        const char* name;
        int frames;
        bool clientGoes;             // the client is dropped before the answer is due
        std::vector<int> arrivedBy;  // after frame 1, 2, 3: how many answers have arrived
    };
    const Case cases[] = {
        {"one frame", 1, false, {1, 1, 1}},
        {"three frames", 3, false, {0, 0, 1}},
        {"no frames counts as one", 0, false, {1, 1, 1}},
        {"client gone first", 2, true, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        ASSERT_NE(rig.answers, nullptr);
        auto life = std::make_shared<char>(0);
        int arrived = 0;
        rig.answers->LaterWhile(
            life, [&arrived] { ++arrived; }, c.frames);
        // The test holds the only strong reference it knows of, so a request that kept its own
        // would still deliver on frame 2 and fail this row.
        if (c.clientGoes) life.reset();
        for (size_t frame = 0; frame < c.arrivedBy.size(); ++frame) {
            rig.runner.Frames(1);
            EXPECT_EQ(arrived, c.arrivedBy[frame]) << "after frame " << frame + 1;
        }
    }
}

}  // namespace
