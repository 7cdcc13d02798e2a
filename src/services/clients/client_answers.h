#pragma once

#include <functional>
#include <memory>

#include "engine/component.h"

// Hands a local client's answers to the game a few frames later, from the engine's routine
// phase, the way an outside SDK's callbacks arrive. Answers die with the object they live on.
class ClientAnswers final : public engine::Component {
  public:
    void Later(std::function<void()> answer, int frames = 1);

    // As Later, but dropped if `alive` has expired by then: a client gone before its answer
    // arrives must not be called back into.
    void LaterWhile(std::weak_ptr<char> alive, std::function<void()> answer, int frames = 1);

  private:
    static engine::Routine Deliver(std::function<void()> answer, int frames);
};
