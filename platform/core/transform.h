#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/types.h"

namespace lumivar {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent.
// World values are derived from the hierarchy, the one source of truth; the
// world matrix and its inverse are kept once derived, until a write to this
// transform or an ancestor, or a reparenting, drops them (a transform with
// none kept has none kept below it either).
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    SceneObject& Object() const { return *owner_; }
    Transform* Parent() const { return parent_; }
    // Reparents; by default the world position, rotation and scale stay as they were.
    void SetParent(Transform* parent, bool keepWorld = true);
    size_t ChildCount() const { return children_.size(); }
    Transform& Child(size_t index) const { return *children_[index]; }
    // The descendant at a path of names such as "Body/Arm/Hand", or nullptr.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) { localPosition_ = p; Changed(); }
    void SetLocalRotation(const Quat& r) { localRotation_ = r; Changed(); }
    void SetLocalScale(const Vec3& s) { localScale_ = s; Changed(); }
    // Counts the writes to the local position, rotation and scale (equal
    // values included), so a watcher can tell with one comparison whether
    // the placement may have changed since it last looked.
    uint32_t Changes() const { return changes_; }

    // A system mirroring this transform's world placement (a body, a
    // collider) watches it: from then on a write to it, to an ancestor, or
    // a reparenting of either lists the written transform in the game's
    // TransformChangeLog, once until the log is drained. Every Watch is
    // paired with an Unwatch on the same transform while it still stands in
    // its hierarchy. Watchers move with the transform when it is reparented.
    void Watch() { AddWatchers(1); }
    void Unwatch() { AddWatchers(-1); }
    // Watches on this transform and on its descendants.
    uint32_t Watchers() const { return watchers_; }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);

    Vec3 Right() const;  // world x axis, unaffected by scale
    Vec3 Up() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;  // rotation only
    glm::mat4 LocalToWorld() const { return World(); }

private:
    friend class SceneObject;
    friend class Game;
    friend class TransformChangeLog;

    void Changed() {
        ++changes_;
        if (worldKept_) DropWorld();
        if (watchers_ != 0 && !listed_) Report();
    }
    const glm::mat4& World() const;
    const glm::mat4& WorldInverse() const;
    // Drops the kept matrices here and below; set parent_ first when reparenting.
    void DropWorld();
    void Report();
    void AddWatchers(int count);  // on this transform and its ancestors

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = kIdentityRotation;
    Vec3 localScale_{1.0f};
    uint32_t changes_ = 0;
    uint32_t watchers_ = 0;
    bool listed_ = false;  // in the game's TransformChangeLog
    mutable bool worldKept_ = false;
    mutable bool inverseKept_ = false;
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 worldInverse_{1.0f};
};

}  // namespace lumivar
