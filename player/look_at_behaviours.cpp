/*
 * Turns parts of the character towards a target in the late frame. The three behaviours share
 * LookAt and differ in when they run it and where the offset comes from: the neck picks it by
 * facing, while the arm and head use the stored one.
 */
#include "player/look_at_behaviours.h"

#include "player/facing.h"
#include "player/point_part.h"

namespace lumivar {

namespace {

void LookAt(Transform& part, const SceneObject& target, const Vec3& offset) {
    // For a target at (10, 4, 0), a part at (2, 1, 0) and offset (-5, 0, 0), the direction is (3,
    // 3, 0).
    PointPartAlong(part, target.GetTransform().Position() - part.Position() + offset);
}

float Facing(const SceneObject& player) { return player.GetTransform().LocalScale().x; }

}  // namespace

void PlayerReachObjectBehaviour::Describe(TypeInfo<PlayerReachObjectBehaviour>& t) {
    t.Field("player", &PlayerReachObjectBehaviour::player);
    t.Field("target", &PlayerReachObjectBehaviour::target);
    t.Field("offset", &PlayerReachObjectBehaviour::offset);
    t.Field("canLook", &PlayerReachObjectBehaviour::canLook);
}

void PlayerReachObjectBehaviour::OnLateFrame() {
    if (!canLook) return;
    const float facing = Facing(*player);
    // The comparisons are exact: at any other scale neither matches and the previous offset stays
    // in use.
    if (facing == kFacingRight) offset = Vec3(-5.0f, 0.0f, 0.0f);
    if (facing == kFacingLeft) offset = Vec3(-5.0f, -15.0f, 0.0f);
    LookAt(GetTransform(), *target, offset);
}

void PlayerHandReachObjectBehaviour::Describe(TypeInfo<PlayerHandReachObjectBehaviour>& t) {
    t.Field("player", &PlayerHandReachObjectBehaviour::player);
    t.Field("target", &PlayerHandReachObjectBehaviour::target);
    t.Field("offset", &PlayerHandReachObjectBehaviour::offset);
    t.Field("canLook", &PlayerHandReachObjectBehaviour::canLook);
    t.Operation("SetOffset", &PlayerHandReachObjectBehaviour::SetOffset);
}

void PlayerHandReachObjectBehaviour::OnLateFrame() {
    // Returning early leaves the part untouched, so the animated pose shows.
    if (!canLook || Facing(*player) != kFacingRight) return;
    LookAt(GetTransform(), *target, offset);
}

void PlayerHeadLookAt::Describe(TypeInfo<PlayerHeadLookAt>& t) {
    t.Field("target", &PlayerHeadLookAt::target);
    t.Field("offset", &PlayerHeadLookAt::offset);
}

void PlayerHeadLookAt::OnLateFrame() { LookAt(GetTransform(), *target, offset); }

}  // namespace lumivar
