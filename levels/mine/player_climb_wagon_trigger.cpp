/*
 * Takes control of the character on contact and then runs a timed chain of sounds that ends in a
 * change of music. OnContactBegin does the immediate work, and PlayWagonSound does what comes
 * later. OnFirstFrame has to run before that, because the sequence plays lvl2loop_ and reads the
 * other slots from musicManager_.
 */
#include "levels/mine/player_climb_wagon_trigger.h"

#include "platform/animation/animation_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "player/player_controller.h"
#include "shell/music_manager.h"
#include "shell/required_component.h"
#include "shell/tagged_lookup.h"
#include "shell/title_music_controller.h"

namespace lumivar {

void PlayerClimbWagonTrigger::Describe(TypeInfo<PlayerClimbWagonTrigger>& t) {
    t.Field("wagonSound", &PlayerClimbWagonTrigger::wagonSound);
    t.Field("playerWagonTouch", &PlayerClimbWagonTrigger::playerWagonTouch);
    t.Field("wagon1", &PlayerClimbWagonTrigger::wagon1);
    t.Field("wagon2", &PlayerClimbWagonTrigger::wagon2);
}

void PlayerClimbWagonTrigger::OnFirstFrame() {
    musicManager_ = FindTagged<MusicManager>(GetGame(), "MusicManager");
    lvl2loop_ = musicManager_->Slot(kLevel2LoopSlot);
}

void PlayerClimbWagonTrigger::OnContactBegin(const Collision& other) {
    if (!other.CompareTag("Player")) return;
    SceneObject& character = *other.object;

    RequiredComponent<AnimationController>(character).SetTrigger("Puzzle7");
    RequiredComponent<PlayerController>(character).SetEnabled(false);
    RigidBody& body = RequiredComponent<RigidBody>(character);
    // A kinematic body ignores gravity and forces but keeps the velocity it had, so the velocity
    // is zeroed as well; otherwise he would drift on.
    body.SetBodyType(BodyType::Kinematic);
    body.SetVelocity(Vec2(0.0f, 0.0f));
    RequiredComponent<Collider>(Object()).SetEnabled(false);

    StartSequence("PlayWagonSound", PlayWagonSound());
    playerWagonTouch->Play();
}

// The waits add up: after the touch, wagon1 plays at 1 s, wagon2 at 2 s, wagonSound at 3 s, and
// the music changes at 5 s.
Sequence PlayerClimbWagonTrigger::PlayWagonSound() {
    co_await WaitSeconds{1.0};
    wagon1->Play();
    co_await WaitSeconds{1.0};
    wagon2->Play();
    co_await WaitSeconds{1.0};
    wagonSound->Play();
    co_await WaitSeconds{2.0};

    lvl2loop_->Play();
    StartSequence("StartFade", TitleMusicController::StartFade(lvl2loop_, kMusicFadeSeconds, kLoopVolume));
    const MusicManager& music = *musicManager_;
    // These slots go to 0 over the same 3 seconds in which the loop goes to 0.5.
    for (int slot : {kHellCreatureThemeSlot, kLevel1MelodySlot, kForestThemeSlot, kBackgroundLayerSlot, kTitleThemeSlot})
        StartSequence("StartFade", TitleMusicController::StartFade(music.Slot(slot), kMusicFadeSeconds, 0.0f));
}

}  // namespace lumivar
