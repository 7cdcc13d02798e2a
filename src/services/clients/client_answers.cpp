/*
 * Runs callbacks after a frame delay, through a coroutine started on this component.
 */
#include "services/clients/client_answers.h"

// A count below 1 becomes 1, so the answer never runs inside the caller's own call.
void ClientAnswers::Later(std::function<void()> answer, int frames) {
    StartRoutine(Deliver(std::move(answer), frames < 1 ? 1 : frames));
}

void ClientAnswers::LaterWhile(std::weak_ptr<char> alive, std::function<void()> answer,
                               int frames) {
    Later(
        [alive = std::move(alive), answer = std::move(answer)] {
            // Checked when the answer is due, not when it is queued.
            if (alive.lock()) answer();
        },
        frames);
}

engine::Routine ClientAnswers::Deliver(std::function<void()> answer, int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    answer();
}
