// Timed sequences: C++20 coroutines that a behaviour starts and the scheduler
// resumes. Inside one: co_await wait(0.5); co_await nextFrame(); co_await sub();
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace engine {

struct SeqRecord;

struct SeqHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const SeqHandle&, const SeqHandle&) = default;
};

class Seq {
public:
    struct promise_type {
        SeqRecord* record = nullptr;
        std::exception_ptr error;

        Seq get_return_object() { return Seq(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { error = std::current_exception(); }

        // Frames come from a pool kept by size: scripts start short sequences
        // all the time, and a running game should not allocate for them.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Seq() = default;
    explicit Seq(Handle h) : h_(h) {}
    Seq(Seq&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Seq& operator=(Seq&& o) noexcept;
    ~Seq();
    explicit operator bool() const { return bool(h_); }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

    // Awaiting a sub-sequence: the scheduler runs it at once and carries on
    // with the caller when it ends, without growing the machine stack.
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

struct WaitSeconds {
    double seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Seq::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Seq::Handle h) const;
    void await_resume() const noexcept {}
};

// Game time: stops while the time scale is 0.
inline WaitSeconds wait(double seconds) { return {seconds, false}; }
// Real time: runs on while the game is paused.
inline WaitSeconds waitRealtime(double seconds) { return {seconds, true}; }
inline WaitNextFrame nextFrame() { return {}; }

}  // namespace engine
