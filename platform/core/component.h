#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/collision.h"
#include "platform/core/handle.h"
#include "platform/core/reflection.h"
#include "platform/core/sequence.h"

namespace lumivar {

class Game;
class SceneObject;
class Transform;

// Anything attached to a scene object. Components are owned by their object;
// others hold Ref<T> to them.
class Component {
public:
    Component() = default;
    // Copies carry the scene-set state only; the engine fills in the owner.
    Component(const Component&) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *owner_; }
    Transform& GetTransform() const;
    Game& GetGame() const;
    const TypeInfoBase& Type() const { return *type_; }
    bool IsDestroyed() const { return destroyed_; }
    // Taking part in the world: object active in hierarchy (and, for
    // behaviours, enabled).
    bool IsLive() const { return live_; }

    template <typename T>
    Ref<T> SelfRef() const { return Ref<T>(slot_, slot_->generation); }
    Ref<Component> SelfRef() const { return Ref<Component>(slot_, slot_->generation); }

    // Shortcuts on the owning object, read like the game's sentences.
    template <typename T>
    T* GetComponent() const;
    bool CompareTag(std::string_view tag) const;

    // This component as a T, or nullptr: what dynamic_cast gives, remembered
    // for the component's concrete type after the first ask.
    template <typename T>
    T* As();
    template <typename T>
    const T* As() const { return const_cast<Component*>(this)->As<const T>(); }

    // "Object 'Player' PlayerController", for log lines.
    std::string Label() const;

    // Called by the engine when the component starts or stops taking part in
    // the world: created active, object activated or deactivated, enabled flag
    // changed, destroyed. Engine components (colliders, sources) register here.
    virtual void OnLiveChanged(bool /*live*/) {}

    // Called by the content loader once every object of a file exists and
    // every field is set, before any hook runs. Faults found here (a clip
    // event naming a missing operation, say) go into `errors`, formatted
    // "file:line: object 'path': field 'x': what", and fail the whole load.
    virtual void AfterLoad(const std::string& /*file*/, std::vector<std::string>& /*errors*/) {}

    // Called after something wrote reflected fields of this component
    // straight through their addresses (an animation curve, the loader, a
    // spawn's reference remap) instead of through its setters. A component
    // that hands its fields on to an engine system tells the system here;
    // everyone who writes through FieldInfo::address calls it.
    virtual void OnFieldsWritten() {}

private:
    friend class Game;
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
    HandleSlot* slot_ = nullptr;
    const TypeInfoBase* type_ = nullptr;
    CastCache* casts_ = nullptr;  // set only when type_ describes this very class
    bool destroyed_ = false;
    bool live_ = false;
};

// A component with an enabled flag and the frame loop's hooks.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return IsLive(); }
    // OnFirstFrame has run: the behaviour has set itself up. One that has
    // not yet may undo, when it does, what reached it before (a press).
    bool HasStarted() const { return firstFrameDone_; }

    // Hooks. Public so the registry can tell which ones a type overrides.
    virtual void OnCreate() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateFrame() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics and input events, delivered to the behaviours of the objects involved.
    virtual void OnTriggerEnter(const Collision&) {}
    virtual void OnTriggerStay(const Collision&) {}
    virtual void OnTriggerLeave(const Collision&) {}
    virtual void OnContactBegin(const Collision&) {}
    virtual void OnContactContinue(const Collision&) {}
    virtual void OnContactEnd(const Collision&) {}
    virtual void OnTap() {}

    // Timed sequences owned by this behaviour.
    void StartSequence(std::string_view name, Sequence sequence);
    void StopSequence(std::string_view name);
    void StopAllSequences();
    bool IsSequenceRunning(std::string_view name) const;

private:
    friend class Game;
    friend class SceneObject;
    bool enabled_ = true;
    bool created_ = false;         // OnCreate ran
    bool firstFrameDone_ = false;  // OnFirstFrame ran
    bool firstFramePending_ = false;
    uint32_t hookSlots_[3] = {~0u, ~0u, ~0u};  // index in the game's per-hook lists
};

template <typename T>
uint32_t DetectHooks() {
    uint32_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Behaviour::*)()>) hooks |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Behaviour::*)()>) hooks |= kHookPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Behaviour::*)()>) hooks |= kHookLateFrame;
    return hooks;
}

template <typename T>
T* Component::As() {
    if (casts_ == nullptr) return dynamic_cast<T*>(this);
    const size_t slot = CastSlot<T>();
    std::ptrdiff_t offset = casts_->Offset(slot);
    if (offset == CastCache::kUnknown) {
        T* const cast = dynamic_cast<T*>(this);
        offset = cast == nullptr ? CastCache::kNone
                                 : reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(this);
        casts_->Remember(slot, offset);
    }
    if (offset == CastCache::kNone) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + offset);
}

}  // namespace lumivar
