#include "platform/core/transform.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/game.h"
#include "platform/core/scene_object.h"

namespace lumivar {

namespace {

// Scaling the rotation's columns gives rotation times scale: a point is scaled first, then
// rotated, then moved.
glm::mat4 TRS(const Vec3& p, const Quat& r, const Vec3& s) {
    glm::mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(p, 1.0f);
    return m;
}

}  // namespace

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) return;  // no cycles

    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();

    const int watchers = static_cast<int>(watchers_);
    if (parent_ != nullptr) {
        parent_->AddWatchers(-watchers);
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    DropWorld();
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
        parent_->AddWatchers(watchers);
    }
    if (watchers_ != 0 && !listed_) Report();  // a new chain of parents, whatever keepWorld says

    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent_ != nullptr ? parent_->LossyScale() : Vec3(1.0f);
        SetLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f));
    }
    owner_->HierarchyChanged();
}

void Transform::Report() { owner_->GetGame().TransformChanges().Add(*this); }

void Transform::AddWatchers(int count) {
    for (Transform* t = this; t != nullptr; t = t->parent_)
        t->watchers_ = static_cast<uint32_t>(static_cast<int>(t->watchers_) + count);
}

// The first child of a name is final: if the rest of the path fails below it, a later sibling of
// the same name is not tried. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_)
            if (child->owner_->Name() == name) {
                next = child;
                break;
            }
        if (next == nullptr) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// Starts at the parent, so a transform is not its own child; SetParent tests that case itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t != nullptr; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

const glm::mat4& Transform::World() const {
    if (worldKept_) return world_;
    // Up to the nearest kept ancestor, then down from it (or from the root)
    // in the order the products have always been taken (a different order
    // rounds differently). Without recursion: a chain may be as deep as
    // content allows; a shallow one (all the game's) stays on the stack.
    constexpr size_t kInline = 64;
    std::array<const Transform*, kInline> inlineChain{};
    std::vector<const Transform*> deepChain;
    size_t depth = 0;
    for (const Transform* t = this; t != nullptr && !t->worldKept_; t = t->parent_) {
        if (depth == kInline) deepChain.assign(inlineChain.begin(), inlineChain.end());
        if (depth < kInline)
            inlineChain[depth] = t;
        else
            deepChain.push_back(t);
        ++depth;
    }
    const Transform* const* chain = depth <= kInline ? inlineChain.data() : deepChain.data();
    for (size_t i = depth; i-- > 0;) {  // from the top of the chain down
        const Transform& t = *chain[i];
        const glm::mat4 local = TRS(t.localPosition_, t.localRotation_, t.localScale_);
        t.world_ = t.parent_ != nullptr ? t.parent_->world_ * local : local;
        t.worldKept_ = true;
    }
    return world_;
}

const glm::mat4& Transform::WorldInverse() const {
    if (!inverseKept_) {  // dropped together with the world matrix
        worldInverse_ = glm::inverse(World());
        inverseKept_ = true;
    }
    return worldInverse_;
}

void Transform::DropWorld() {
    // A transform with nothing kept has nothing kept below it, so the walk
    // stops there. With a stack of our own, for a tree as deep as content
    // allows; the usual few transforms stay on the machine's stack.
    constexpr size_t kInline = 32;
    std::array<Transform*, kInline> inlinePending{};
    std::vector<Transform*> morePending;
    size_t inlineCount = 0;
    Transform* t = this;
    while (t != nullptr) {
        t->worldKept_ = false;
        t->inverseKept_ = false;
        for (Transform* child : t->children_) {
            if (!child->worldKept_) continue;
            if (inlineCount < kInline)
                inlinePending[inlineCount++] = child;
            else
                morePending.push_back(child);
        }
        if (!morePending.empty()) {
            t = morePending.back();
            morePending.pop_back();
        } else {
            t = inlineCount > 0 ? inlinePending[--inlineCount] : nullptr;
        }
    }
}

Vec3 Transform::Position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::LossyScale() const {
    return parent_ != nullptr ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vec3& world) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quat& world) {
    SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->Rotation()) * world : world);
}

Vec3 Transform::Right() const { return Rotation() * Vec3(1.0f, 0.0f, 0.0f); }

Vec3 Transform::Up() const { return Rotation() * Vec3(0.0f, 1.0f, 0.0f); }

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(World() * glm::vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldInverse() * glm::vec4(world, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& local) const { return Rotation() * local; }

}  // namespace lumivar
