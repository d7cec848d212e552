/*
 * Closes the church puzzle and sends the light onward. The trigger completes the puzzle, then may
 * start a sequence that raises moveLight, waits and lowers it; OnFrame does the actual moving
 * while that flag is up. The light's checkpoint is shared through the game, so it decides whether
 * this glide is still due.
 */
#include "levels/level1/puzzle3_end_behaviour.h"

#include "camera_light/lumivar_light_follow_player.h"
#include "levels/level1/puzzle3_cross_trigger.h"

namespace lumivar {

void Puzzle3EndBehaviour::Describe(TypeInfo<Puzzle3EndBehaviour>& t) {
    t.Field("LL_2", &Puzzle3EndBehaviour::LL_2);
    t.Field("LumivarLight", &Puzzle3EndBehaviour::LumivarLight);
    t.Field("batsToDisable", &Puzzle3EndBehaviour::batsToDisable);
    t.Field("batsToEnable", &Puzzle3EndBehaviour::batsToEnable);
    t.Field("puzzle3Animator", &Puzzle3EndBehaviour::puzzle3Animator);
    t.Field("moveLight", &Puzzle3EndBehaviour::moveLight);
    t.Field("t", &Puzzle3EndBehaviour::t);
    t.Field("timeToReachLL", &Puzzle3EndBehaviour::timeToReachLL);
    t.Operation("CompletePuzzle3", &Puzzle3EndBehaviour::CompletePuzzle3);
}

void Puzzle3EndBehaviour::OnTriggerEnter(const Collision& other) {
    CompletePuzzle3();
    // Only checkpoint 0 starts the glide. The sequence sets it to 1, so a later entry completes
    // the puzzle again but leaves the light alone.
    if (other.CompareTag("Player") && LumivarLightFollowPlayer::lumivarLightCheckpoint(GetGame()) == kFromWaypoint)
        StartSequence("MoveLumivarLight", MoveLumivarLight());
}

// Each step sets a fixed state instead of toggling one, so running it again on another entry gives
// the same result.
void Puzzle3EndBehaviour::CompletePuzzle3() {
    puzzle3Animator->SetEnabled(false);
    Puzzle3CrossTrigger::checkpointReached(GetGame()) = true;
    for (const Ref<SceneObject>& bat : batsToDisable) bat->SetActive(false);
    for (const Ref<SceneObject>& bat : batsToEnable) bat->SetActive(true);
}

Sequence Puzzle3EndBehaviour::MoveLumivarLight() {
    moveLight = true;
    LumivarLightFollowPlayer::lumivarLightCheckpoint(GetGame()) = kToWaypoint;
    co_await WaitSeconds{LightGlide::kSeconds};
    moveLight = false;
}

void Puzzle3EndBehaviour::OnFrame() {
    if (moveLight) LightGlide::Step(*LumivarLight, *LL_2, t, timeToReachLL, GetGame().GetTime().DeltaTime());
}

}  // namespace lumivar
