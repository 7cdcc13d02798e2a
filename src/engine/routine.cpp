/*
 * Records on a coroutine's promise what it waits for when it suspends. Each awaitable reads its
 * own clock through the promise's engine and leaves the rest to Suspend. The engine pointer must
 * be set before the first resume, or clocks and frame read as 0.
 */
#include "engine/routine.h"

#include "engine/engine.h"

namespace engine {

namespace {
void Suspend(Routine::Handle h, RoutineWait::Kind kind, double until) {
    auto& p = h.promise();
    p.wait.kind = kind;
    p.wait.frame = p.engine ? p.engine->time().frameCount : 0;
    p.wait.until = until;
    p.wait.ready = nullptr;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::NextFrame, 0);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    const double now = h.promise().engine ? h.promise().engine->time().time : 0;
    Suspend(h, RoutineWait::Kind::GameTime, now + seconds);
}

void WaitRealtime::await_suspend(Routine::Handle h) const {
    const double now = h.promise().engine ? h.promise().engine->time().realtime : 0;
    Suspend(h, RoutineWait::Kind::RealTime, now + seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Kind::Until, 0);
    // Must follow Suspend, which clears the condition.
    h.promise().wait.ready = ready;
}

}  // namespace engine
