/*
 * Placement and aiming are separate. Placement runs on the first frame and whenever the operation
 * is called: it turns the checkpoint state into a waypoint, stores that in the value shared by the
 * game and moves the light there. Aiming runs every frame from wherever the light now stands,
 * turning it gradually and sliding its two children along its x axis.
 */
#include "camera_light/lumivar_light_follow_player.h"

#include <cmath>

#include "platform/core/math.h"
#include "shell/checkpoint_manager.h"
#include "shell/tagged_lookup.h"

namespace lumivar {

void LumivarLightFollowPlayer::Describe(TypeInfo<LumivarLightFollowPlayer>& t) {
    t.Field("target", &LumivarLightFollowPlayer::target);
    t.Field("lumivarLightPoints", &LumivarLightFollowPlayer::lumivarLightPoints);
    t.Field("childLight", &LumivarLightFollowPlayer::childLight);
    t.Field("childRay", &LumivarLightFollowPlayer::childRay);
    t.Field("childLightOffset", &LumivarLightFollowPlayer::childLightOffset);
    t.Field("childRayOffset", &LumivarLightFollowPlayer::childRayOffset);
    t.Operation("UpdateLumivarLightPosition", &LumivarLightFollowPlayer::UpdateLumivarLightPosition);
}

int LumivarLightFollowPlayer::WaypointForCheckpointState(int checkpointState) {
    // The highest threshold is tested first, so state 8 fails the first test and stops at the
    // second with waypoint 1.
    if (checkpointState >= 10) return 2;
    if (checkpointState >= 7) return 1;
    if (checkpointState >= 4) return 0;
    return kNoWaypoint;
}

void LumivarLightFollowPlayer::OnFirstFrame() { UpdateLumivarLightPosition(); }

void LumivarLightFollowPlayer::UpdateLumivarLightPosition() {
    // A reference into the shared value, so the assignments below are seen by everything that
    // reads it. It stays at none if the lookup throws.
    int& waypoint = lumivarLightCheckpoint(GetGame());
    waypoint = kNoWaypoint;

    checkpointManager = FindTagged<CheckpointManager>(GetGame(), "CheckpointManager");
    waypoint = WaypointForCheckpointState(checkpointManager->checkpointState);

    // Without a waypoint the light keeps its present position.
    if (waypoint == kNoWaypoint) return;
    const size_t entry = static_cast<size_t>(waypoint);
    // The scene can set the list's length, so waypoint 2 with only two entries throws here instead
    // of reading past the end.
    if (entry >= lumivarLightPoints.size()) throw MissingReference("no light waypoint " + std::to_string(waypoint));
    GetTransform().SetPosition(lumivarLightPoints[entry]->GetTransform().Position());
}

void LumivarLightFollowPlayer::OnFrame() {
    Transform& light = GetTransform();
    const Vec3 from = light.Position();
    const Vec3 to = target->GetTransform().Position();

    // The turn lags behind; the children use the full distance at once, so the
    // glow swings over to a fast-moving character within a fraction of a second.
    const float degrees = std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg;
    // At 60 frames a second this is 0.1: a turn of 90 degrees covers 9 in the first frame and 8.1
    // in the next.
    const float fraction = GetGame().GetTime().DeltaTime() * kTurnRate;
    light.SetRotation(Slerp(light.Rotation(), QuatFromZDegrees(degrees), fraction));

    const float distance = glm::length(to - from);
    // A character 10 units away puts the glow at 6. Nearer than 4 units the offset turns negative
    // and the glow sits behind the light.
    childLightOffset = distance - kGlowShortOfTarget;
    childLight->GetTransform().SetLocalPosition(Vec3(childLightOffset, 0.0f, -1.0f));
    childRayOffset = distance - kRayShortOfTarget;
    childRay->GetTransform().SetLocalPosition(Vec3(childRayOffset, 0.0f, 0.0f));
}

}  // namespace lumivar
