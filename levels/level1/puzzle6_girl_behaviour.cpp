/*
 * Hides the girl at the start and later runs her shot as a timed sequence. The first frame fetches
 * her components and the music; an entry by the character then starts GirlShootSequence. The
 * sequence and the physics step share `aim`: the sequence switches it on and off, and the physics
 * step raises the blend while it is on. At the end the sequence undoes part of the music change
 * made by HellCreatureArise.
 */
#include "levels/level1/puzzle6_girl_behaviour.h"

#include "creatures/arrow_behaviour_puzzle6.h"
#include "platform/animation/animation_player.h"
#include "shell/music_manager.h"
#include "shell/required_component.h"
#include "shell/tagged_lookup.h"
#include "shell/title_music_controller.h"

namespace lumivar {

void Puzzle6GirlBehaviour::Describe(TypeInfo<Puzzle6GirlBehaviour>& t) {
    t.Field("arrow", &Puzzle6GirlBehaviour::arrow);
    t.Field("shootPlayerTrigger", &Puzzle6GirlBehaviour::shootPlayerTrigger);
    t.Field("arrowAnimator", &Puzzle6GirlBehaviour::arrowAnimator);
    t.Field("canShootPlayer", &Puzzle6GirlBehaviour::canShootPlayer);
    t.Field("creatureMoan", &Puzzle6GirlBehaviour::creatureMoan);
    t.Field("creatureImpactSound", &Puzzle6GirlBehaviour::creatureImpactSound);
    t.Field("creatureSoil", &Puzzle6GirlBehaviour::creatureSoil);
    t.Field("triggered", &Puzzle6GirlBehaviour::triggered);
    t.Field("aim", &Puzzle6GirlBehaviour::aim);
    t.Field("aimVal", &Puzzle6GirlBehaviour::aimVal);
}

void Puzzle6GirlBehaviour::OnFirstFrame() {
    musicManager = FindTagged<MusicManager>(GetGame(), "MusicManager");
    // Aiming and shooting use this controller and the bow sound without a null check, so both
    // components have to be on this object.
    if (AnimationController* animator = GetComponent<AnimationController>())
        girlAnimator = animator->SelfRef<AnimationController>();
    if (AudioSource* source = GetComponent<AudioSource>()) bowShootSound = source->SelfRef<AudioSource>();
    arrow->SetActive(false);
    arrowAnimator->SetEnabled(false);
    // Comes after the component lookups; the object then stays hidden until it is activated from
    // outside.
    Object().SetActive(false);
    // Overrides whatever value the field held before the first frame.
    canShootPlayer = true;
    level1melody = musicManager->Slot(kLevel1MelodySlot);
}

void Puzzle6GirlBehaviour::OnPhysicsStep() {
    if (!aim) return;
    // Grows per physics step, not per second, so the final pose depends on the step rate: 50 steps
    // in the one second of aiming would give 0.5. There is no upper clamp.
    aimVal += kAimStep;
    girlAnimator->SetFloat("Aim", aimVal);
}

void Puzzle6GirlBehaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || triggered) return;
    triggered = true;
    StartSequence("GirlShootSequence", GirlShootSequence());
}

Sequence Puzzle6GirlBehaviour::GirlShootSequence() {
    shootPlayerTrigger->SetActive(true);
    FindTagged<AnimationPlayer>(GetGame(), "MainCamera")->Play("Puzzle6CameraIncreaseFOV");
    co_await WaitSeconds{2.0};

    // Two seconds after the entry only this flag changes; the zone's object stays active.
    canShootPlayer = false;
    aim = true;
    co_await WaitSeconds{1.0};

    aim = false;
    co_await WaitSeconds{1.0};

    // Comes 2 + 1 + 1 = 4 s after the entry; the last of those seconds holds the aim blend still.
    girlAnimator->SetTrigger("Shoot");
    bowShootSound->Play();
    arrow->SetActive(true);
    arrowAnimator->SetEnabled(true);
    co_await WaitSeconds{1.5};

    // Switched off before the arrow is attached, so its flight animation is no longer running when
    // the attachment takes over.
    arrowAnimator->SetEnabled(false);
    RequiredComponent<ArrowBehaviourPuzzle6>(*arrow).AttachToHellCreature();
    FindTagged<AnimationPlayer>(GetGame(), "MainCamera")->Play("Puzzle6CameraDecreaseFOV");
    const MusicManager& music = *musicManager;
    StartSequence("StartFade", TitleMusicController::StartFade(music.Slot(kHellCreatureThemeSlot), 1.0f, 0.0f));
    StartSequence("StartFade", TitleMusicController::StartFade(music.Slot(kBackgroundLayerSlot), 5.0f, 0.15f));
    StartSequence("StartFade", TitleMusicController::StartFade(music.Slot(kLevel1MelodySlot), 5.0f, 0.56f));
    // HellCreatureArise paused this source, so the fade to 0.56 alone would not bring the melody
    // back.
    level1melody->Play();
    creatureMoan->Play();
    creatureImpactSound->Play();
    creatureSoil->Play();
}

}  // namespace lumivar
