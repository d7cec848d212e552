/*
 * Holds the fields that the collider shapes share and passes their changes on to the PhysicsWorld.
 * The setters check a value, store it and call ShapeChanged, which tells the world if the collider
 * is registered with one. Going live registers it and ceasing to be live unregisters it.
 * Subclasses supply the shape, the outline and further field checks.
 */
#include "platform/physics/collider.h"

#include <box2d/box2d.h>

#include <cmath>
#include <typeinfo>

#include "platform/core/game.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

void Collider::Describe(TypeInfo<Collider>& t) {
    t.Field("offset", &Collider::offset_);
    t.Field("trigger", &Collider::trigger_);
    t.Field("ignoreTriggers", &Collider::ignoreTriggers_);
    t.Field("friction", &Collider::friction_);
    t.Field("bounciness", &Collider::bounciness_);
}

void Collider::SetOffset(const Vec2& offset) {
    if (!IsFinite(offset)) {
        LogRefusal("offset must be finite numbers");
        return;
    }
    offset_ = offset;
    ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    // An unchanged value returns early, so it neither raises the shape version nor bothers the
    // world.
    if (trigger == trigger_) return;
    trigger_ = trigger;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    if (!(friction >= 0.0f) || !std::isfinite(friction)) {
        LogRefusal("friction must be 0 or more");
        return;
    }
    friction_ = friction;
    ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    if (!(bounciness >= 0.0f) || !std::isfinite(bounciness)) {
        LogRefusal("bounciness must be 0 or more");
        return;
    }
    bounciness_ = bounciness;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Counted even without a world, so that readers of ShapeVersion notice changes made while
    // unregistered. Raw writes do not pass here: SyncCollider counts those.
    ++shapeVersion_;
    if (runtime_.world != nullptr) runtime_.world->ShapeChanged(*this);
}

void Collider::LogRefusal(const char* what) const { GetGame().Log().Write(Label() + ": " + what + "; ignored"); }

// Searched for on each call, because runtime_.rigidBody is null while the collider is detached.
RigidBody* Collider::AttachedBody() const { return Object().GetComponentInParent<RigidBody>(); }

Vec2 Collider::WorldCenter() const { return WorldAffine(GetTransform()).Apply(LocalCenter()); }

bool Collider::OverlapPoint(const Vec2& worldPoint) const {
    const b2Vec2 p(worldPoint.x, worldPoint.y);
    // One shape may consist of several fixtures, and a hit in one is enough.
    for (const b2Fixture* fixture : runtime_.fixtures)
        if (fixture->TestPoint(p)) return true;
    return false;
}

void Collider::IgnoreCollision(Collider& other, bool ignore) {
    // An unregistered collider has no world of its own, so the game's is used; if there is none
    // either, the call does nothing.
    PhysicsWorld* world = runtime_.world != nullptr ? runtime_.world : GetGame().FindModule<PhysicsWorld>();
    if (world != nullptr) world->IgnoreCollision(*this, other, ignore);
}

void Collider::WorldOutlines(std::vector<std::vector<Vec2>>& out) const { Outlines(WorldAffine(GetTransform()), out); }

void Collider::BuildShape(ShapeBuilder&) const {}

void Collider::Outlines(const Affine2&, std::vector<std::vector<Vec2>>& out) const { out.clear(); }

void Collider::OnLiveChanged(bool live) {
    if (live) {
        if (PhysicsWorld* world = GetGame().FindModule<PhysicsWorld>()) world->Register(*this);
    } else if (runtime_.world != nullptr) {
        runtime_.world->Unregister(*this);
    }
}

void Collider::OnFieldsWritten() {
    if (runtime_.world != nullptr) runtime_.world->FieldsWritten(*this);
}

void Collider::AfterLoad(const std::string& file, std::vector<std::string>& errors) {
    // The prefix makes messages such as "a.scene: object 'Level/Crate': field 'friction': must be
    // 0 or more".
    CheckFields(file + ": object '" + Object().Path() + "': ", errors);
}

void Collider::CheckFields(const std::string& where, std::vector<std::string>& errors) const {
    // Subclasses call this version too, but typeid gives the object's actual type, so just a plain
    // Collider matches.
    if (typeid(*this) == typeid(Collider))
        errors.push_back(where + "a Collider has no shape: use BoxCollider, CircleCollider or PolygonCollider");
    if (!IsFinite(offset_)) errors.push_back(where + "field 'offset': must be finite numbers");
    if (!(friction_ >= 0.0f) || !std::isfinite(friction_)) errors.push_back(where + "field 'friction': must be 0 or more");
    if (!(bounciness_ >= 0.0f) || !std::isfinite(bounciness_))
        errors.push_back(where + "field 'bounciness': must be 0 or more");
}

}  // namespace lumivar
