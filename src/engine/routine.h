#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "engine/coroutine.h"

namespace engine {

class Engine;

// What a suspended routine waits for. The engine checks it once per frame, in the routine phase.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Until };
    Kind kind = Kind::None;
    long long frame = 0;          // frame in which the routine suspended
    double until = 0;             // clock value to reach, for time waits
    std::function<bool()> ready;  // for Until
};

// A C++20 coroutine that a component runs as a routine. Move-only; destroying it destroys its
// frame. State goes in as parameters, never as lambda captures (captures die with the lambda).
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Engine* engine = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

  private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables. Every time-based wait names its clock.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitSeconds {  // game time
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitRealtime {  // real (wall-clock) time
    double seconds;
    explicit WaitRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// g++ 12 can destroy temporaries of a co_await expression twice. Awaitables that own state
// (WaitUntil, or anything capturing a shared_ptr) must be named locals:
//     engine::WaitUntil loaded([op] { return op->done; });
//     co_await loaded;
// The time waits hold only a number and are safe as temporaries.
struct WaitUntil {  // checked once per frame
    std::function<bool()> ready;
    explicit WaitUntil(std::function<bool()> f) : ready(std::move(f)) {}
    bool await_ready() const { return ready && ready(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
