/*
 * Runs the scene at the village gates. The entry handler stops the character, takes his control
 * and starts the music, then SmallGirlAction plays the timed part and gives control back. The two
 * share `player`, stored by the handler because the sequence needs it seconds later. The gates'
 * animation controller is fetched and disabled on the first frame and enabled again only at the
 * sequence's end.
 */
#include "levels/level1/village_entrance_trigger.h"

#include "platform/animation/animation_player.h"
#include "player/player_controller.h"
#include "shell/music_manager.h"
#include "shell/required_component.h"
#include "shell/tagged_lookup.h"
#include "shell/title_music_controller.h"

namespace lumivar {

void VillageEntranceTrigger::Describe(TypeInfo<VillageEntranceTrigger>& t) {
    t.Field("controlsCanvas", &VillageEntranceTrigger::controlsCanvas);
    t.Field("smallGirl", &VillageEntranceTrigger::smallGirl);
    t.Field("hayseed", &VillageEntranceTrigger::hayseed);
    t.Field("puzzle4Rake", &VillageEntranceTrigger::puzzle4Rake);
    t.Field("peasantsAnimator", &VillageEntranceTrigger::peasantsAnimator);
    t.Field("smallGirlAnimator", &VillageEntranceTrigger::smallGirlAnimator);
    t.Field("hayseedAnimator", &VillageEntranceTrigger::hayseedAnimator);
    t.Custom("gatesOpenAudio", &VillageEntranceTrigger::gatesOpenAudio, ParseAudioClip);
    t.Custom("gatesCloseAudio", &VillageEntranceTrigger::gatesCloseAudio, ParseAudioClip);
    t.Field("audioSource", &VillageEntranceTrigger::audioSource);
    t.Field("level1melody", &VillageEntranceTrigger::level1melody);
    t.Field("triggered", &VillageEntranceTrigger::triggered);
    // Registered by name, so the gates' animation can call it.
    t.Operation("CloseGates", &VillageEntranceTrigger::CloseGates);
}

void VillageEntranceTrigger::OnFirstFrame() {
    if (AnimationController* gates = GetComponent<AnimationController>()) {
        gatesAnimator = gates->SelfRef<AnimationController>();
        // Keeps the gates' animation from running until SmallGirlAction enables the controller.
        gates->SetEnabled(false);
    }
    musicManager = FindTagged<MusicManager>(GetGame(), "MusicManager");
}

void VillageEntranceTrigger::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || triggered) return;

    player = other.object;
    AnimationController& animator = RequiredComponent<AnimationController>(*player);
    animator.SetFloat("Speed", 0.0f);
    animator.SetTrigger("VillageGate");
    PlayerController& controller = RequiredComponent<PlayerController>(*player);
    // Disabling the controller is a separate step from clearing these flags: one left true would
    // still be true when the controller is enabled again 8 s later.
    controller.movingRight = false;
    controller.movingLeft = false;
    controller.SetEnabled(false);

    FindTagged<AnimationPlayer>(GetGame(), "MainCamera")->Play("VillageEntrance");
    controlsCanvas->SetActive(false);
    StartSequence("SmallGirlAction", SmallGirlAction());

    if (AudioSource* own = GetComponent<AudioSource>()) own->Play();
    // Two sources start here, the scene-set one and the music manager's slot; only the slot is
    // faded.
    level1melody->Play();
    const Ref<AudioSource>& melodySlot = musicManager->Slot(kLevel1MelodySlot);
    melodySlot->Play();
    // The fade takes 5 s and the sequence 2.5 + 1 + 1 + 2 + 1.5 = 8 s, so the melody is at its
    // 0.56 about 3 s before control returns.
    StartSequence("StartFade", TitleMusicController::StartFade(melodySlot, kMelodyFadeSeconds, kMelodyVolume));
    triggered = true;
}

Sequence VillageEntranceTrigger::SmallGirlAction() {
    co_await WaitSeconds{2.5};
    smallGirl->SetActive(true);
    peasantsAnimator->SetEnabled(true);
    co_await WaitSeconds{1.0};

    smallGirlAnimator->SetTrigger("Point");
    co_await WaitSeconds{1.0};

    hayseedAnimator->SetTrigger("SeePlayer");
    co_await WaitSeconds{2.0};

    FindTagged<AnimationPlayer>(GetGame(), "MainCamera")->Play("VillageEntranceReturnToNormal");
    co_await WaitSeconds{1.5};

    // Pairs with the "VillageGate" trigger sent at the entry, and is sent just before control
    // returns.
    RequiredComponent<AnimationController>(*player).SetTrigger("VillageGateFinish");
    RequiredComponent<PlayerController>(*player).SetEnabled(true);
    hayseed->SetActive(false);
    smallGirl->SetActive(false);
    puzzle4Rake->SetActive(true);
    controlsCanvas->SetActive(true);
    gatesAnimator->SetEnabled(true);
    // One source serves both gate sounds, so the clip has to be chosen before each Play.
    audioSource->SetClip(gatesOpenAudio);
    audioSource->Play();
}

void VillageEntranceTrigger::CloseGates() {
    // Replaces the opening clip on the shared source.
    audioSource->SetClip(gatesCloseAudio);
    audioSource->Play();
}

}  // namespace lumivar
