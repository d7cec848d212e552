/*
 * Offers the operations that start the generator, switch off the companion light and go on to the
 * next scene. Describe registers them by name, and clip events call operations by name, so a name
 * changed there must change in the clips too.
 */
#include "levels/mine/puzzle7_behaviour.h"

#include "camera_light/lumivar_light_follow_player.h"
#include "platform/animation/animation_controller.h"
#include "platform/system/system_module.h"
#include "shell/required_component.h"
#include "shell/save_keys.h"

namespace lumivar {

void Puzzle7Behaviour::Describe(TypeInfo<Puzzle7Behaviour>& t) {
    t.Field("lumivar", &Puzzle7Behaviour::lumivar);
    t.Field("lamp1", &Puzzle7Behaviour::lamp1);
    t.Field("lamp2", &Puzzle7Behaviour::lamp2);
    t.Field("lamp3", &Puzzle7Behaviour::lamp3);
    t.Field("break1", &Puzzle7Behaviour::break1);
    t.Field("break2", &Puzzle7Behaviour::break2);
    t.Field("break3", &Puzzle7Behaviour::break3);
    t.Operation("EnableGenerator", &Puzzle7Behaviour::EnableGenerator);
    t.Operation("StopLumivarLight", &Puzzle7Behaviour::StopLumivarLight);
    t.Operation("LoadNextLevel", &Puzzle7Behaviour::LoadNextLevel);
}

void Puzzle7Behaviour::EnableGenerator() {
    RequiredComponent<AnimationController>(Object()).SetTrigger("Generator");
    lamp1->Play();
    lamp2->Play();
    lamp3->Play();
}

void Puzzle7Behaviour::StopLumivarLight() {
    lumivar->SetEnabled(false);
    break1->Play();
    break2->Play();
    break3->Play();
}

void Puzzle7Behaviour::LoadNextLevel() {
    Game& game = GetGame();
    // Written before the load, so a checkpoint left from earlier play is already replaced when the
    // next scene comes up.
    System(game).Preferences().SetInt(save_keys::kLevel2Checkpoint, 0);
    // The next level is found by position alone: from scene index 4 this loads 5.
    game.LoadScene(game.ActiveSceneIndex() + 1);
}

}  // namespace lumivar
