#pragma once

#include "platform/animation/animation_controller.h"
#include "levels/level1/light_glide.h"
#include "platform/core/game.h"

namespace lumivar {

// Beyond the exit gate: the gates close behind the character, the village's
// hell creature goes, the rain stops and the Lumivar Light glides toward its
// waypoint after the village. Every entry repeats this; only the glide's
// fraction `t` carries on upward.
class VillageCompleteTrigger : public Behaviour {
public:
    static constexpr int kLightWaypointAfterVillage = 1;

    Ref<SceneObject> puzzle5Lock;           // scene-set; may already be gone
    Ref<SceneObject> hellCreature;          // scene-set
    Ref<SceneObject> rain;                  // scene-set
    Ref<AnimationController> rainAnimator;  // scene-set; "StopRain"
    Ref<AnimationController> exitGates;     // scene-set; "CloseGates"
    Ref<SceneObject> LumivarLight;          // scene-set; the companion light
    Ref<SceneObject> LL_3;                  // scene-set; the light's waypoint after the village
    bool moveLight = false;                 // the glide runs, for 5 s after each entry
    float t = 0.0f;                         // the glide's fraction, never reset
    float timeToReachLL = LightGlide::kTimeToReach;  // seconds for t to reach 1; 0 or less: arrived at once

    static void Describe(TypeInfo<VillageCompleteTrigger>& t);

    void OnTriggerEnter(const Collision& other) override;
    void OnFrame() override;

    Sequence MoveLumivarLight();
};

}  // namespace lumivar
