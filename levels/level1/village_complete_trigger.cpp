#include "levels/level1/village_complete_trigger.h"

#include "camera_light/lumivar_light_follow_player.h"
#include "levels/level1/light_glide.h"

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
    co_await WaitSeconds{LightGlide::kSeconds};
    moveLight = false;
}

void VillageCompleteTrigger::OnFrame() {
    if (moveLight) LightGlide::Step(*LumivarLight, *LL_3, t, timeToReachLL, GetGame().GetTime().DeltaTime());
}

}  // namespace lumivar
