#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace lumivar {

class Component;
class SceneObject;

// Thrown when a behaviour follows a reference whose target is gone (or was
// never set). The frame loop catches it around each hook call: the one call
// stops, the game goes on.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

// One slot per live engine object. A slot outlives its target: destroying the
// target clears `target` and bumps `generation`, so every handle that still
// carries the old generation reads as empty instead of dangling.
struct HandleSlot {
    void* target = nullptr;
    uint32_t generation = 1;  // monotonically advanced when the slot's target dies
};

// Owns the slots. Slots live in a deque so their addresses stay fixed while
// the table grows; freed slots are reused with their new generation.
class HandleTable {
public:
    HandleSlot* Acquire(void* target);
    void Release(HandleSlot* slot);
    size_t LiveCount() const { return slots_.size() - free_.size(); }

private:
    std::deque<HandleSlot> slots_;
    std::vector<HandleSlot*> free_;
};

// Untyped part of a handle: the slot and the generation seen when it was made.
class HandleBase {
public:
    HandleBase() = default;
    HandleBase(HandleSlot* slot, uint32_t generation) : slot_(slot), generation_(generation) {}

    bool IsAlive() const { return slot_ != nullptr && slot_->generation == generation_; }
    explicit operator bool() const { return IsAlive(); }
    void* RawTarget() const { return IsAlive() ? slot_->target : nullptr; }
    HandleSlot* Slot() const { return slot_; }
    uint32_t Generation() const { return generation_; }
    void Reset() { slot_ = nullptr; generation_ = 0; }

    // Two handles are equal when they name the same target, or are both empty.
    friend bool operator==(const HandleBase& a, const HandleBase& b) {
        return a.RawTarget() == b.RawTarget();
    }

private:
    HandleSlot* slot_ = nullptr;
    uint32_t generation_ = 0;
};

// A handle to a scene object or a component. Empty when its target has been
// destroyed; dereferencing an empty handle throws MissingReference.
template <typename T>
class Ref : public HandleBase {
public:
    Ref() = default;
    Ref(HandleSlot* slot, uint32_t generation) : HandleBase(slot, generation) {}
    Ref(std::nullptr_t) {}

    // Handles convert along the class hierarchy (Ref<Derived> -> Ref<Base>).
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : HandleBase(other.Slot(), other.Generation()) {}

    // A slot holds a SceneObject* or a Component* (never a derived pointer),
    // so the cast goes through that base.
    T* Get() const {
        void* raw = RawTarget();
        if constexpr (std::is_same_v<T, SceneObject>) {
            return static_cast<SceneObject*>(raw);
        } else {
            return static_cast<T*>(static_cast<Component*>(raw));
        }
    }
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }

private:
    T* Checked() const {
        T* target = Get();
        if (target == nullptr) throw MissingReference("missing reference");
        return target;
    }
};

}  // namespace lumivar
