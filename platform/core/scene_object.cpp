/*
 * Keeps an object's active state in step with its own flag and its parents', and owns its
 * components. An object is active when its own flag and its whole parent chain are. RefreshActive
 * applies a change at once, hooks included, while MarkActive followed by ActivateMarked does it in
 * two passes over a subtree. Game callbacks can change the object midway, so the loops recheck its
 * state as they go.
 */
#include "platform/core/scene_object.h"

#include "platform/core/game.h"

namespace lumivar {

SceneObject::SceneObject(Game& game, std::string name)
    : game_(&game), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    if (!materialised_) return;  // the batch that is building it decides later
    const Transform* parent = transform_.Parent();
    // A root has no parent to hold it back, so it counts as having an active one.
    RefreshActive(parent == nullptr || parent->Object().ActiveInHierarchy());
}

void SceneObject::HierarchyChanged() {
    if (!materialised_ || destroyed_) return;
    const Transform* parent = transform_.Parent();
    RefreshActive(parent == nullptr || parent->Object().ActiveInHierarchy());
}

void SceneObject::RefreshActive(bool parentActive) {
    const bool nowActive = activeSelf_ && parentActive && !destroyed_;
    if (nowActive == activeInHierarchy_) return;
    // Set before any hook runs, so a hook sees the new state and a nested SetActive compares
    // against it.
    activeInHierarchy_ = nowActive;
    {
        // Index loops: hooks may add components or children while we walk.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.destroyed_) continue;
            if (nowActive) {
                game_->Activate(c);
            } else {
                game_->Deactivate(c);
            }
            // If a hook calls SetActive(false) during activation, the nested call has already
            // deactivated the components and children. Carrying on would activate them again under
            // an inactive object.
            if (destroyed_ || activeInHierarchy_ != nowActive) return;  // a hook flipped it back
        }
    }
    for (size_t i = 0; i < transform_.ChildCount(); ++i) {
        SceneObject& child = transform_.Child(i).Object();
        // A child whose own flag is off stays inactive, and its call ends at the equality check.
        if (child.materialised_) child.RefreshActive(activeInHierarchy_);
    }
}

// Sets flags for the whole subtree without calling hooks, so hooks run later by ActivateMarked
// find every flag in place.
void SceneObject::MarkActive(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive && !destroyed_;
    for (size_t i = 0; i < transform_.ChildCount(); ++i) transform_.Child(i).Object().MarkActive(activeInHierarchy_);
}

void SceneObject::ActivateMarked() {
    // A hook may deactivate or destroy what comes later: RefreshActive then
    // clears its flags, and it is skipped here. Activating twice is harmless.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_ && !destroyed_; ++i)
        if (!components_[i]->destroyed_) game_->Activate(*components_[i]);
    if (!activeInHierarchy_ || destroyed_) return;
    for (size_t i = 0; i < transform_.ChildCount(); ++i) transform_.Child(i).Object().ActivateMarked();
}

Component& SceneObject::AddComponent(const TypeInfoBase& type) {
    std::unique_ptr<Component> component = type.Create();
    Component& ref = *component;
    AttachComponent(std::move(component), type);
    return ref;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfoBase& type) {
    Component& ref = *component;
    // The owner and the list entry are set before the game is told, so registration sees an
    // attached component. Moving the unique_ptr leaves the component where it is, and ref stays
    // valid.
    ref.owner_ = this;
    components_.push_back(std::move(component));
    game_->RegisterComponent(ref, type);
}

// Gives the first match in the order of attachment. A derived type counts, so asking for a base
// type can return a component of a subclass.
Component* SceneObject::FindComponent(const TypeInfoBase& type) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->type_->IsA(type.Type())) return c.get();
    return nullptr;
}

std::string SceneObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_.Parent(); t != nullptr; t = t->Parent())
        path = t->Object().Name() + "/" + path;
    return path;
}

}  // namespace lumivar
