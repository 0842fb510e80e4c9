#pragma once
// Timed sequences as C++20 coroutines.
//
//   engine::Coroutine LifeTimeCo() {
//       co_await engine::WaitForSeconds(lifeTime);
//       gameObject().SetActive(false);
//   }
//   ... StartCoroutine(LifeTimeCo());
//
// A sequence runs at once up to its first wait; the scene host resumes it in the frame
// phase for timed sequences once the wait is over. Every wait lasts at least until the next
// frame, so a wait of 0 seconds ends on the following frame. Game-time waits stand still
// while the time scale is 0; real-time waits do not.

#include <coroutine>
#include <cstddef>
#include <utility>

namespace engine {

struct CoroutineWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds };
    Kind kind = Kind::None;
    double until = 0.0;    // game or real time at which the wait is over
    long suspendedAt = 0;  // frame number in which the sequence suspended
};

class Coroutine {
public:
    struct promise_type {
        CoroutineWait wait;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // Frames come from size-class free lists: timed sequences start often (every pooled
        // effect starts one) and should not reach the heap once warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    // Hands the frame over to the runner, which destroys it when the sequence ends.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Base of the awaitables: records the wait in the promise and suspends.
struct WaitAwaitable {
    CoroutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time.
WaitAwaitable WaitForSeconds(double seconds);
// Waits this many seconds of unscaled real time.
WaitAwaitable WaitForSecondsRealtime(double seconds);
// Waits until the next frame.
WaitAwaitable NextFrame();

}  // namespace engine
