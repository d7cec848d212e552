#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace lumivar {

class Behaviour;
class DebugLog;

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds };

// A timed sequence: a behaviour operation written as a coroutine and started
// with Behaviour::StartSequence. Until it is started it owns its frame.
class Sequence {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;  // what the last co_await asked for
        double waitSeconds = 0.0;
        std::exception_ptr failure;      // a MissingReference (or worse) thrown inside

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        // Frames come from a pool, so starting a sequence every frame allocates
        // nothing once the pool is warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_ = nullptr;
};

// co_await NextFrame{}: resume in the next frame's sequence phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

// co_await WaitSeconds{t}: t seconds of scaled game time; stands still at time scale 0.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = WaitKind::ScaledSeconds;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

// co_await WaitRealSeconds{t}: t seconds of real time, whatever the time scale.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = WaitKind::RealSeconds;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Clocks the scheduler reads to decide which waits are over.
struct SequenceClock {
    unsigned long long frame = 0;
    double gameTime = 0.0;
    double realTime = 0.0;
};

// Runs every started sequence in start order. Owned by the game.
class SequenceScheduler {
public:
    explicit SequenceScheduler(DebugLog& log) : log_(log) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs the first step at once, up to the first wait.
    void Start(Behaviour& owner, std::string_view name, Sequence sequence, const SequenceClock& clock);
    void Stop(const Behaviour& owner, std::string_view name);
    void StopAll(const Behaviour& owner);
    bool IsRunning(const Behaviour& owner, std::string_view name) const;
    size_t RunningCount() const;

    // Resumes every sequence whose wait is over.
    void ResumeDue(const SequenceClock& clock);

private:
    struct Entry {
        Sequence::Handle handle = nullptr;  // null: free entry
        Behaviour* owner = nullptr;
        std::string name;
        WaitKind wait = WaitKind::None;
        unsigned long long wakeFrame = 0;
        double wakeTime = 0.0;
        bool running = false;    // inside resume right now
        bool cancelled = false;  // stopped while running; destroyed when it yields
    };

    void Resume(size_t index, const SequenceClock& clock);
    void Destroy(Entry& entry);
    void Report(const Entry& entry, std::exception_ptr failure);

    DebugLog& log_;
    std::vector<Entry> entries_;
    std::vector<size_t> freeEntries_;
    size_t liveCount_ = 0;
};

}  // namespace lumivar
