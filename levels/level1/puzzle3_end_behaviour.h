#pragma once

#include <vector>

#include "levels/level1/light_glide.h"
#include "platform/animation/animation_controller.h"
#include "platform/core/game.h"

namespace lumivar {

// The end of the bats-and-cross puzzle. Whatever enters its trigger
// completes the puzzle: its animation stops, the bats change over and the
// cross is harmless from then on. The character's entry also sends the
// light from its first waypoint on to the second.
class Puzzle3EndBehaviour : public Behaviour {
public:
    static constexpr int kFromWaypoint = 0;
    static constexpr int kToWaypoint = 1;

    Ref<SceneObject> LL_2;                      // scene-set; the light's second waypoint
    Ref<SceneObject> LumivarLight;              // scene-set; the companion light
    std::vector<Ref<SceneObject>> batsToDisable;  // scene-set; hidden at completion
    std::vector<Ref<SceneObject>> batsToEnable;   // scene-set; shown at completion
    Ref<AnimationController> puzzle3Animator;   // scene-set; disabled at completion
    bool moveLight = false;                     // the light is gliding
    float t = 0.0f;                             // progress of the glide; never reset
    float timeToReachLL = LightGlide::kTimeToReach;  // seconds; divides the glide's progress

    static void Describe(TypeInfo<Puzzle3EndBehaviour>& t);

    void OnFrame() override;
    void OnTriggerEnter(const Collision& other) override;

    void CompletePuzzle3();
    // "MoveLumivarLight": the glide toward LL_2.
    Sequence MoveLumivarLight();
};

}  // namespace lumivar
