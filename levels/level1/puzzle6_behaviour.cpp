/*
 * Plays a one-shot timed scene when the character enters a trigger. The first frame stores the
 * music manager and the Level 1 melody, and the entry handler sets the guard and starts
 * HellCreatureArise, which uses both. That sequence owns the timing: its waits add up to 0.1 + 0.1
 * + 0.6 + 0.2 + 3.0 = 4.0 s, and the steps between them switch scene objects, animation and music.
 */
#include "levels/level1/puzzle6_behaviour.h"

#include "camera_light/camera_shake.h"
#include "player/player_controller.h"
#include "player/player_manager.h"
#include "shell/music_manager.h"
#include "shell/required_component.h"
#include "shell/tagged_lookup.h"
#include "shell/title_music_controller.h"

namespace lumivar {

void Puzzle6Behaviour::Describe(TypeInfo<Puzzle6Behaviour>& t) {
    t.Field("player", &Puzzle6Behaviour::player);
    t.Field("dirtParticles", &Puzzle6Behaviour::dirtParticles);
    t.Field("waterSplashPrefab", &Puzzle6Behaviour::waterSplashPrefab);
    t.Field("playerFallParticles", &Puzzle6Behaviour::playerFallParticles);
    t.Field("shockwave", &Puzzle6Behaviour::shockwave);
    t.Field("gardenAnimator", &Puzzle6Behaviour::gardenAnimator);
    t.Field("cameraShake", &Puzzle6Behaviour::cameraShake);
    t.Field("girl", &Puzzle6Behaviour::girl);
    t.Field("level1Hit", &Puzzle6Behaviour::level1Hit);
    t.Field("triggered", &Puzzle6Behaviour::triggered);
}

void Puzzle6Behaviour::OnFirstFrame() {
    musicManager = FindTagged<MusicManager>(GetGame(), "MusicManager");
    level1melody = musicManager->Slot(kLevel1MelodySlot);
}

void Puzzle6Behaviour::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || triggered) return;
    RequiredComponent<AnimationController>(Object()).SetEnabled(true);
    triggered = true;
    StartSequence("HellCreatureArise", HellCreatureArise());
}

Sequence Puzzle6Behaviour::HellCreatureArise() {
    dirtParticles->SetActive(true);
    RequiredComponent<AudioSource>(Object()).Play();
    level1Hit->Play();
    const MusicManager& music = *musicManager;
    StartSequence("StartFade", TitleMusicController::StartFade(music.Slot(kHellCreatureThemeSlot), 5.0f, 1.0f));
    // These four fades run side by side and reach 0 after 1 s, while the theme above takes 5 s to
    // reach full volume, so the old music is gone well before the new one peaks.
    for (int slot : {kLevel1MelodySlot, kForestThemeSlot, kBackgroundLayerSlot, kTitleThemeSlot})
        StartSequence("StartFade", TitleMusicController::StartFade(music.Slot(slot), 1.0f, 0.0f));
    co_await WaitSeconds{0.1};

    RequiredComponent<PlayerController>(*player).SetEnabled(false);
    RequiredComponent<AnimationController>(*player).SetTrigger("Puzzle6");
    cameraShake->StartShakeNormal();
    shockwave->SetActive(true);
    co_await WaitSeconds{0.1};

    // Stays true for 0.6 + 0.2 = 0.8 s, until the reset further down; the two lines belong
    // together.
    RequiredComponent<PlayerManager>(*player).playerHitFlyLeft = true;
    co_await WaitSeconds{0.6};

    const SceneObject& splash = *waterSplashPrefab;
    // The offset is in the character's own space, so his rotation and scale apply to it. Unrotated
    // and unscaled at (10, 2, 0), he gets the splash at (8.5, 2, 0).
    GetGame().Spawn(splash, player->GetTransform().TransformPoint(Vec3(-1.5f, 0.0f, 0.0f)),
                    splash.GetTransform().Rotation());
    playerFallParticles->SetActive(true);
    gardenAnimator->SetEnabled(true);
    co_await WaitSeconds{0.2};

    RequiredComponent<PlayerManager>(*player).playerHitFlyLeft = false;
    // By now 0.1 + 0.1 + 0.6 + 0.2 = 1.0 s has passed since the melody's 1 s fade began, so the
    // pause falls about where it turns silent.
    level1melody->Pause();
    co_await WaitSeconds{3.0};

    RequiredComponent<AnimationController>(Object()).SetEnabled(false);
    girl->SetActive(true);
}

}  // namespace lumivar
