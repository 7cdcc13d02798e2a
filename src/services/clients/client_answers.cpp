#include "services/clients/client_answers.h"

void ClientAnswers::Later(std::function<void()> answer, int frames) {
    StartRoutine(Deliver(std::move(answer), frames < 1 ? 1 : frames));
}

engine::Routine ClientAnswers::Deliver(std::function<void()> answer, int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    answer();
}
