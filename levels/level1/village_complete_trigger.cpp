#include "levels/level1/village_complete_trigger.h"

#include <algorithm>

#include "camera_light/lumivar_light_follow_player.h"

namespace lumivar {

void VillageCompleteTrigger::Describe(TypeInfo<VillageCompleteTrigger>& t) {
    t.Field("puzzle5Lock", &VillageCompleteTrigger::puzzle5Lock);
    t.Field("hellCreature", &VillageCompleteTrigger::hellCreature);
    t.Field("rain", &VillageCompleteTrigger::rain);
    t.Field("rainAnimator", &VillageCompleteTrigger::rainAnimator);
    t.Field("exitGates", &VillageCompleteTrigger::exitGates);
    t.Field("LumivarLight", &VillageCompleteTrigger::LumivarLight);
    t.Field("LL_3", &VillageCompleteTrigger::LL_3);
    t.Field("moveLight", &VillageCompleteTrigger::moveLight);
    t.Field("t", &VillageCompleteTrigger::t);
    t.Field("timeToReachLL", &VillageCompleteTrigger::timeToReachLL);
}

void VillageCompleteTrigger::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player")) return;

    if (SceneObject* lock = puzzle5Lock.Get()) lock->SetActive(false);
    exitGates->SetTrigger("CloseGates");
    hellCreature->SetActive(false);
    rainAnimator->SetTrigger("StopRain");
    rain->SetActive(false);
    StartSequence("MoveLumivarLight", MoveLumivarLight());
}

Sequence VillageCompleteTrigger::MoveLumivarLight() {
    moveLight = true;
    LumivarLightFollowPlayer::lumivarLightCheckpoint(GetGame()) = kLightWaypointAfterVillage;
    co_await WaitSeconds{kGlideSeconds};
    moveLight = false;
}

// Each frame starts from where the light is, so with t growing from 0 the
// light eases in. A glide time of 0 or less would divide 0 by 0 in a paused
// frame and write NaN into the light: it counts as already arrived.
void VillageCompleteTrigger::OnFrame() {
    if (!moveLight) return;
    if (timeToReachLL > 0.0f) {
        t += GetGame().GetTime().DeltaTime() / timeToReachLL;
    } else {
        t = 1.0f;
    }
    Transform& light = LumivarLight->GetTransform();
    const float fraction = std::clamp(t, 0.0f, 1.0f);
    light.SetPosition(light.Position() + (LL_3->GetTransform().Position() - light.Position()) * fraction);
}

}  // namespace lumivar
