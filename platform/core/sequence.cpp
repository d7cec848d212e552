/*
 * Runs coroutines step by step for the behaviours that own them, and recycles their frames. Start
 * moves the frame out of the Sequence into an entry and resumes it at once; ResumeDue later
 * resumes entries whose wake frame and time have come. Both go through Resume, which then either
 * frees the entry or records when to wake it. Entries are reached by index because a step may
 * start further sequences and so move the vector. A frame inside its own step is only marked as
 * cancelled, and destroyed once it yields.
 */
#include "platform/core/sequence.h"

#include <array>
#include <new>

#include "platform/core/component.h"
#include "platform/core/debug_log.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace lumivar {

namespace {

// Coroutine frames are allocated before any game object can be reached, so
// the pool is per thread rather than per game. Frames are binned in 64-byte
// classes; larger frames than the biggest class go to the heap.
class FramePool {
public:
    static constexpr size_t kClassSize = 64;
    static constexpr size_t kClasses = 16;  // up to 1 KiB frames pooled

    ~FramePool() {
        for (auto& list : free_)
            for (void* block : list) ::operator delete(block);
    }

    // Rounds up to whole classes: 100 bytes give class 2, a block of 128 bytes. New blocks get the
    // full class size, so a later frame of the same class fits.
    void* Allocate(size_t size) {
        const size_t cls = (size + kClassSize - 1) / kClassSize;
        if (cls >= kClasses) return ::operator new(size);
        std::vector<void*>& list = free_[cls];
        if (list.empty()) return ::operator new(cls * kClassSize);
        void* block = list.back();
        list.pop_back();
        return block;
    }

    // The size must be the one given to Allocate: blocks carry no header, so the class is worked
    // out from it again.
    void Free(void* block, size_t size) {
        const size_t cls = (size + kClassSize - 1) / kClassSize;
        if (cls >= kClasses) {
            ::operator delete(block);
            return;
        }
        free_[cls].push_back(block);
    }

private:
    std::array<std::vector<void*>, kClasses> free_;
};

FramePool& Pool() {
    thread_local FramePool pool;
    return pool;
}

}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }

void Sequence::promise_type::operator delete(void* frame, std::size_t size) { Pool().Free(frame, size); }

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

SequenceScheduler::~SequenceScheduler() {
    for (Entry& entry : entries_)
        if (entry.handle) entry.handle.destroy();
}

void SequenceScheduler::Start(Behaviour& owner, std::string_view name, Sequence sequence,
                              const SequenceClock& clock) {
    // From here the scheduler owns the frame; an empty Sequence leaves nothing to run.
    Sequence::Handle handle = sequence.Release();
    if (!handle) return;

    size_t index;
    if (freeEntries_.empty()) {
        index = entries_.size();
        entries_.emplace_back();
    } else {
        index = freeEntries_.back();
        freeEntries_.pop_back();
    }
    Entry& entry = entries_[index];
    entry.handle = handle;
    entry.owner = &owner;
    entry.name.assign(name);
    entry.wait = WaitKind::None;
    entry.cancelled = false;
    ++liveCount_;
    Resume(index, clock);
}

void SequenceScheduler::Resume(size_t index, const SequenceClock& clock) {
    // While this is set, Stop and StopAll only mark the entry, and a nested ResumeDue passes over
    // it.
    entries_[index].running = true;
    entries_[index].handle.resume();
    // The vector may have grown during the step: take the entry anew.
    Entry& entry = entries_[index];
    entry.running = false;

    Sequence::promise_type& promise = entry.handle.promise();
    // A throw also ends the coroutine, so done() would be true as well; testing the failure first
    // gets it logged. Report reads the owner, so it must come before Destroy clears it.
    if (promise.failure) {
        Report(entry, promise.failure);
        Destroy(entry);
        freeEntries_.push_back(index);
        return;
    }
    if (entry.cancelled || entry.handle.done()) {
        Destroy(entry);
        freeEntries_.push_back(index);
        return;
    }

    // Every wait lasts at least until the next frame, so a sequence never
    // runs twice in one frame.
    entry.wait = promise.wait;
    // At frame 100 and game time 10.0, a wait of 0.5 scaled seconds gives wake frame 101 and wake
    // time 10.5. A wait of 0 seconds still lasts until frame 101.
    entry.wakeFrame = clock.frame + 1;
    entry.wakeTime = promise.waitSeconds + (entry.wait == WaitKind::RealSeconds ? clock.realTime : clock.gameTime);
}

void SequenceScheduler::ResumeDue(const SequenceClock& clock) {
    // Entries appended by a step lie past this count, and one started in a reused slot gets a wake
    // frame of at least the next frame, so neither is resumed again in this pass.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        if (!entry.handle || entry.running || clock.frame < entry.wakeFrame) continue;
        bool due = false;
        switch (entry.wait) {
            case WaitKind::None:
            case WaitKind::NextFrame: due = true; break;
            case WaitKind::ScaledSeconds: due = clock.gameTime >= entry.wakeTime; break;
            case WaitKind::RealSeconds: due = clock.realTime >= entry.wakeTime; break;
        }
        if (due) Resume(i, clock);
    }
}

void SequenceScheduler::Stop(const Behaviour& owner, std::string_view name) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (!entry.handle || entry.owner != &owner || entry.name != name) continue;
        if (entry.running) {
            entry.cancelled = true;
        } else {
            Destroy(entry);
            freeEntries_.push_back(i);
        }
    }
}

void SequenceScheduler::StopAll(const Behaviour& owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (!entry.handle || entry.owner != &owner) continue;
        if (entry.running) {
            entry.cancelled = true;
        } else {
            Destroy(entry);
            freeEntries_.push_back(i);
        }
    }
}

bool SequenceScheduler::IsRunning(const Behaviour& owner, std::string_view name) const {
    // A cancelled sequence counts as stopped here at once, though RunningCount includes it until
    // its step yields.
    for (const Entry& entry : entries_)
        if (entry.handle && !entry.cancelled && entry.owner == &owner && entry.name == name) return true;
    return false;
}

size_t SequenceScheduler::RunningCount() const { return liveCount_; }

// Leaves the index to the caller, who must add it to freeEntries_ exactly once; the null handle
// marks the entry as free.
void SequenceScheduler::Destroy(Entry& entry) {
    entry.handle.destroy();
    entry.handle = nullptr;
    entry.owner = nullptr;
    entry.cancelled = false;
    --liveCount_;
}

void SequenceScheduler::Report(const Entry& entry, std::exception_ptr failure) {
    std::string what;
    try {
        std::rethrow_exception(failure);
    } catch (const MissingReference& e) {
        what = "MissingReference: " + std::string(e.what());
    } catch (const std::exception& e) {
        what = std::string("exception: ") + e.what();
    } catch (...) {
        what = "unknown exception";
    }
    log_.Write("sequence '" + entry.name + "' of " + entry.owner->Label() + " stopped: " + what);
}

}  // namespace lumivar
