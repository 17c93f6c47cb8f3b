#pragma once

#include <functional>
#include <utility>

// The browser toolchain's libc++ (13) has coroutines only under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace sluice::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace sluice::coro
#else
#include <experimental/coroutine>
namespace sluice::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace sluice::coro
#endif

namespace sluice {

// A timed sequence: a coroutine of one component that waits and resumes on later frames.
// Started with Component::StartRoutine; ends with its scene, or when its object is switched off.
//
//     Routine LevelManager::DelayNext() {
//         co_await WaitForSeconds(1.0f);
//         AfterAdCallbackNextLevel();
//     }
class Routine {
  public:
    enum class WaitKind { None, Seconds, RealSeconds, EndOfFrame, NextFrame, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        float amount = 0;
        std::function<bool()> until;
        coro::coroutine_handle<promise_type> child;
        bool fresh = false;  // a new wait was set; the runner stamps its start time

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    // Hands the coroutine frame to the runner.
    Handle Release() { return std::exchange(handle, {}); }

    // Awaiting another routine runs it as a child and resumes when it has finished.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = Release();
        parent.promise().fresh = true;
    }
    void await_resume() const noexcept {}

  private:
    Handle handle;
};

namespace detail {
struct WaitAwaiter {
    Routine::WaitKind kind;
    float amount = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = kind;
        h.promise().amount = amount;
        h.promise().until = std::move(until);
        h.promise().fresh = true;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of scaled game time: stands still while the time scale is 0.
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {Routine::WaitKind::Seconds, seconds, {}};
}
// Seconds of real time: runs on while the game is paused.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {Routine::WaitKind::RealSeconds, seconds, {}};
}
// Resumes after this frame has been drawn.
inline detail::WaitAwaiter WaitForEndOfFrame() {
    return {Routine::WaitKind::EndOfFrame, 0, {}};
}
// Resumes on the next frame, after the per-frame step.
inline detail::WaitAwaiter WaitForNextFrame() {
    return {Routine::WaitKind::NextFrame, 0, {}};
}
// Resumes on the first frame on which the condition holds (tested once per frame).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {Routine::WaitKind::Until, 0, std::move(condition)};
}

}  // namespace sluice
