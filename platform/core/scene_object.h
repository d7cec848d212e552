#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace lumivar {

class Game;

// A thing in a scene: a name, a tag, an active flag, a transform and
// components. Owned by the game; everything else holds a Ref<SceneObject>.
class SceneObject {
public:
    SceneObject(Game& game, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Game& GetGame() const { return *game_; }
    Ref<SceneObject> SelfRef() const { return Ref<SceneObject>(slot_, slot_->generation); }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activating runs OnCreate (the first time) and OnEnable of the behaviours;
    // deactivating runs OnDisable and ends their timed sequences.
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    template <typename T>
    T& AddComponent();
    Component& AddComponent(const TypeInfoBase& type);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    // This object first, then its descendants depth first; inactive ones only if asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    Component* FindComponent(const TypeInfoBase& type) const;  // first of that type or a subtype

    // "Player/Body/Hand": the path from the root, for messages.
    std::string Path() const;

private:
    friend class Game;
    friend class Transform;
    friend class Behaviour;

    void HierarchyChanged();  // parent changed: recompute activeInHierarchy
    void RefreshActive(bool parentActive);
    // A new batch going live: MarkActive sets the active flags of the subtree
    // without hooks, ActivateMarked then runs them for what is still active.
    void MarkActive(bool parentActive);
    void ActivateMarked();
    void AttachComponent(std::unique_ptr<Component> component, const TypeInfoBase& type);

    Game* game_;
    HandleSlot* slot_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true once the game activates it
    bool destroyed_ = false;
    bool keptAcrossLoads_ = false;
    bool materialised_ = false;        // the game has run its activation at least once
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (T* t = c->template As<T>()) return t;
    return nullptr;
}

template <typename T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (T* t = c->template As<T>()) out.push_back(t);
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (size_t i = 0; i < transform_.ChildCount(); ++i)
        if (T* t = transform_.Child(i).Object().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (size_t i = 0; i < transform_.ChildCount(); ++i)
        transform_.Child(i).Object().GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->Parent())
        if (T* c = t->Object().GetComponent<T>()) return c;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace lumivar
