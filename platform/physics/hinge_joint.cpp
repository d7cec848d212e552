#include "platform/physics/hinge_joint.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/game.h"
#include "platform/core/math.h"
#include "platform/physics/frame2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

void HingeJoint::Describe(TypeInfo<HingeJoint>& t) {
    t.Field("connectedBody", &HingeJoint::connectedBody_);
    t.Field("anchor", &HingeJoint::anchor_);
    t.Field("connectedAnchor", &HingeJoint::connectedAnchor_);
    t.Field("autoConfigureConnectedAnchor", &HingeJoint::autoConfigureConnectedAnchor_);
    t.Field("enableCollision", &HingeJoint::enableCollision_);
    t.Field("useLimits", &HingeJoint::useLimits_);
    t.Field("lowerAngle", &HingeJoint::lowerAngle_);
    t.Field("upperAngle", &HingeJoint::upperAngle_);
}

void HingeJoint::Changed() {
    // Without a world the new value is simply stored in its field, ready for a later registration.
    if (runtime_.world != nullptr) runtime_.world->JointChanged(*this);
}

void HingeJoint::SetConnectedBody(Ref<RigidBody> body) {
    connectedBody_ = body;
    Changed();
}

void HingeJoint::SetAnchor(const Vec2& anchor) {
    // A refused anchor leaves the old one in place, with no log line and no notice to the world.
    if (!IsFinite(anchor)) return;
    anchor_ = anchor;
    Changed();
}

void HingeJoint::SetConnectedAnchor(const Vec2& anchor) {
    if (!IsFinite(anchor)) return;
    connectedAnchor_ = anchor;
    Changed();
}

void HingeJoint::SetAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigureConnectedAnchor_ = automatic;
    Changed();
}

void HingeJoint::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    Changed();
}

void HingeJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    Changed();
}

void HingeJoint::SetLimits(float lowerDegrees, float upperDegrees) {
    // The negated comparison also catches NaN. Equal limits are accepted, while 30 and 10 are
    // refused and both old values stay.
    if (!(lowerDegrees <= upperDegrees) || !std::isfinite(lowerDegrees) || !std::isfinite(upperDegrees)) {
        GetGame().Log().Write(Label() + ": limits need lower <= upper; ignored");
        return;
    }
    lowerAngle_ = lowerDegrees;
    upperAngle_ = upperDegrees;
    Changed();
}

float HingeJoint::JointAngle() const {
    if (runtime_.joint == nullptr) return 0.0f;
    // The cast is unchecked, so runtime_.joint must be a revolute joint. Box2D reports radians:
    // pi/2 comes back as 90.
    return static_cast<const b2RevoluteJoint*>(runtime_.joint)->GetJointAngle() * kRadToDeg;
}

void HingeJoint::OnLiveChanged(bool live) {
    if (live) {
        if (PhysicsWorld* world = GetGame().FindModule<PhysicsWorld>()) world->Register(*this);
    } else if (runtime_.world != nullptr) {
        // Uses the world that was stored rather than looking the module up again; a hinge that was
        // not registered skips this.
        runtime_.world->Unregister(*this);
    }
}

void HingeJoint::OnFieldsWritten() {
    if (runtime_.world != nullptr) runtime_.world->FieldsWritten(*this);
}

void HingeJoint::AfterLoad(const std::string& file, std::vector<std::string>& errors) {
    const std::string where = file + ": object '" + Object().Path() + "': ";
    if (Object().GetComponent<RigidBody>() == nullptr)
        errors.push_back(where + "HingeJoint needs a RigidBody on the same object");
    // Compares the objects, not the bodies. An empty reference passes, since it means a pin to the
    // world.
    if (connectedBody_.Get() != nullptr && &connectedBody_.Get()->Object() == &Object())
        errors.push_back(where + "field 'connectedBody': is the hinge's own body");
    if (!IsFinite(anchor_)) errors.push_back(where + "field 'anchor': must be finite numbers");
    if (!IsFinite(connectedAnchor_)) errors.push_back(where + "field 'connectedAnchor': must be finite numbers");
    if (!std::isfinite(lowerAngle_) || !std::isfinite(upperAngle_) || !(lowerAngle_ <= upperAngle_))
        errors.push_back(where + "field 'lowerAngle': must be finite and at most upperAngle");
}

}  // namespace lumivar
