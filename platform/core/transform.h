#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/types.h"

namespace lumivar {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent.
// World values are derived on demand by walking up the parents, which keeps
// the hierarchy the one source of truth (scenes are shallow).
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
    void SetLocalPosition(const Vec3& p) { localPosition_ = p; ++changes_; }
    void SetLocalRotation(const Quat& r) { localRotation_ = r; ++changes_; }
    void SetLocalScale(const Vec3& s) { localScale_ = s; ++changes_; }
    // Counts the writes to the local position, rotation and scale (equal
    // values included), so a watcher can tell with one comparison whether
    // the placement may have changed since it last looked.
    uint32_t Changes() const { return changes_; }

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
    glm::mat4 LocalToWorld() const;

private:
    friend class SceneObject;
    friend class Game;

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = kIdentityRotation;
    Vec3 localScale_{1.0f};
    uint32_t changes_ = 0;
};

}  // namespace lumivar
