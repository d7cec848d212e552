#pragma once

#include <vector>

#include "platform/core/game.h"

namespace lumivar {

class CheckpointManager;

// The Lumivar Light: waits where it was placed (or on the waypoint of the
// checkpoint reached) and turns toward the character, pushing its glow and
// ray out along that direction so the glow ends a little short of him. It
// never moves the light itself; the set pieces of Level 1 carry it from one
// waypoint to the next and keep `lumivarLightCheckpoint` up to date.
class LumivarLightFollowPlayer : public Behaviour {
public:
    static constexpr int kWaypointCount = 3;
    static constexpr int kNoWaypoint = -1;             // the light's own scene position
    static constexpr float kTurnRate = 6.0f;           // fraction of the remaining turn per second
    static constexpr float kGlowShortOfTarget = 4.0f;  // the glow stops this far before the character
    static constexpr float kRayShortOfTarget = 32.0f;

    Ref<SceneObject> target;                           // scene-set; what the light turns toward: the character
    std::vector<Ref<SceneObject>> lumivarLightPoints =
        std::vector<Ref<SceneObject>>(kWaypointCount);  // scene-set; waypoints 0, 1 and 2
    Ref<SceneObject> childLight;                       // scene-set; the glow, a child of the light
    Ref<SceneObject> childRay;                         // scene-set; the ray, a child of the light
    float childLightOffset = 0.0f;                     // the glow's last offset along the light's x axis
    float childRayOffset = 0.0f;                       // the ray's last offset
    Ref<CheckpointManager> checkpointManager;          // found by the tag "CheckpointManager" at each placement

    // The waypoint the light belongs to, shared by the whole game and kept
    // across scene loads: -1 (none), 0, 1 or 2.
    struct Statics {
        int lumivarLightCheckpoint = kNoWaypoint;
    };
    static int& lumivarLightCheckpoint(Game& game) { return game.ClassValues<Statics>().lumivarLightCheckpoint; }

    // The waypoint of a Level 1 checkpoint state: -1 up to 3, 0 for 4-6, 1 for 7-9, 2 from 10.
    static int WaypointForCheckpointState(int checkpointState);

    static void Describe(TypeInfo<LumivarLightFollowPlayer>& t);

    void OnFirstFrame() override;
    void OnFrame() override;

    // Derives the waypoint anew from the checkpoint state and puts the light on it.
    void UpdateLumivarLightPosition();
};

}  // namespace lumivar
