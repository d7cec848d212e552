/*
 * Counts sword hits down to the boss's death and then runs the aftermath. OnTriggerEnter takes the
 * hits and calls BossDie on the last one; BossDie does the immediate work and starts two sequences
 * that run side by side, one for the throw and the relocation, the other for the weather, the
 * sword and the return of control. The throwPlayer flag ties the first of them to the physics
 * step, which drives the character as long as it is set.
 */
#include "creatures/final_boss.h"

#include "camera_light/camera_shake.h"
#include "creatures/boss_attack_behaviour.h"
#include "platform/render/sprite_renderer.h"
#include "platform/system/system_module.h"
#include "player/player_controller.h"
#include "shell/checkpoint_record.h"
#include "shell/save_keys.h"
#include "shell/tagged_lookup.h"
#include "shell/title_music_controller.h"

namespace lumivar {

namespace {
constexpr float kDeathMusicFade = 0.1f;
constexpr float kThrowSeconds = 0.5f;
constexpr float kWeatherAfter = 1.0f;     // seconds from the death to the clear sky
constexpr float kControlAfter = 5.0f;     // and from there to the controls
const Vec2 kDeathThrowVelocity(-45.0f, 0.3f);

// A copy of `splat` on the creature, placed on it as the template is placed on its own parent.
void SpawnSplat(Game& game, const SceneObject& splat, SceneObject& creature) {
    // The creature becomes the parent, so HideDeadCreature later finds the splat among its
    // children. The spawn position is provisional: the template's local position and rotation
    // replace it below.
    SceneObject& copy = game.Spawn(splat, creature.GetTransform().Position(), kIdentityRotation, &creature);
    copy.GetTransform().SetLocalPosition(splat.GetTransform().LocalPosition());
    copy.GetTransform().SetLocalRotation(splat.GetTransform().LocalRotation());
}
}  // namespace

void FinalBoss::Describe(TypeInfo<FinalBoss>& t) {
    t.Field("bossHealth", &FinalBoss::bossHealth);
    t.Field("relocationPoint", &FinalBoss::relocationPoint);
    t.Field("player", &FinalBoss::player);
    t.Field("cameraShake", &FinalBoss::cameraShake);
    t.Field("blizzardEffect", &FinalBoss::blizzardEffect);
    t.Field("fogEffect", &FinalBoss::fogEffect);
    t.Field("sword", &FinalBoss::sword);
    t.Field("UICanvasAnimator", &FinalBoss::UICanvasAnimator);
    t.Field("playerAnimator", &FinalBoss::playerAnimator);
    t.Field("playerRB2D", &FinalBoss::playerRB2D);
    t.Field("playerController", &FinalBoss::playerController);
    t.Field("smallBlood", &FinalBoss::smallBlood);
    t.Field("largeBlood", &FinalBoss::largeBlood);
    t.Field("throwPlayer", &FinalBoss::throwPlayer);
    t.Field("bossAttack", &FinalBoss::bossAttack);
    t.Operation("BossDie", &FinalBoss::BossDie);
    t.Operation("SpawnSmallBloodSplat", &FinalBoss::SpawnSmallBloodSplat);
}

void FinalBoss::OnFirstFrame() {
    bossHealth = kStartHealth;
    musicManager = FindTagged<MusicManager>(GetGame(), "MusicManager");
    startFight = musicManager->Slot(kFightStartSlot);
    fightLoop = musicManager->Slot(kFightLoopSlot);
    endFight = musicManager->Slot(kFightEndSlot);
}

void FinalBoss::OnTriggerEnter(const Collision& other) {
    // The health check lets BossDie run once from here: the count goes 3, 2, 1, 0, and later
    // touches of the sword return without effect.
    if (!other.CompareTag("Sword") || bossHealth <= 0) return;
    --bossHealth;
    cameraShake->StartShakeNormal();
    SpawnSmallBloodSplat();
    if (bossHealth <= 0) BossDie();
}

void FinalBoss::SpawnSmallBloodSplat() { SpawnSplat(GetGame(), *smallBlood, Object()); }

void FinalBoss::BossDie() {
    Game& game = GetGame();
    endFight->Play();
    StartSequence("FadeInFightEnd", TitleMusicController::StartFade(endFight, kDeathMusicFade, 1.0f));
    fightLoop->Stop();
    StartSequence("FadeOutFightLoop", TitleMusicController::StartFade(fightLoop, kDeathMusicFade, 0.0f));
    cameraShake->StartShakeSuper();

    playerAnimator->SetTrigger("Shock Wave");
    throwPlayer = true;
    // Off until the end of DisableWeatherEffects; the relocation alone does not give control back.
    playerController->SetEnabled(false);
    bossAttack->StopAttacking();

    SpawnSplat(game, *largeBlood, Object());
    // Detached before he is moved, so the relocation does not carry the sword along.
    sword->GetTransform().SetParent(nullptr, true);
    System(game).Preferences().SetInt(save_keys::kLevel3Checkpoint, kDeathLevelKey);
    // Both sequences count from the death: he is relocated at 0.5 s, before the weather clears at
    // 1 s.
    StartSequence("BossDeathDelay", BossDeathDelay());
    StartSequence("DisableWeatherEffects", DisableWeatherEffects());
    RecordReachedCheckpoint(game, kDeathCheckpoint);
}

void FinalBoss::OnPhysicsStep() {
    // Set again on each step, so gravity and friction cannot wear the throw down: 45 units a
    // second for 0.5 s is about 22.5 units to the left if nothing blocks him.
    if (throwPlayer) playerRB2D->SetVelocity(kDeathThrowVelocity);
}

Sequence FinalBoss::BossDeathDelay() {
    co_await WaitSeconds{kThrowSeconds};
    // Cleared before he is placed: with the flag still set, the next physics step would write the
    // throw's velocity over the zero below.
    throwPlayer = false;
    UICanvasAnimator->SetTrigger("Boss Death");
    player->GetTransform().SetPosition(relocationPoint->GetTransform().Position());
    // Placed, not flung on: the throw's speed would carry him straight back out of the arena.
    playerRB2D->SetVelocity(Vec2(0.0f));
    HideDeadCreature();
}

void FinalBoss::HideDeadCreature() {
    if (SpriteRenderer* body = GetComponent<SpriteRenderer>()) body->SetEnabled(false);
    const Transform& creature = GetTransform();
    // The splats are objects of their own, so switching off the body's renderer does not hide
    // them. The loop takes each direct child, whatever it is.
    for (size_t i = 0; i < creature.ChildCount(); ++i) creature.Child(i).Object().SetActive(false);  // its blood
}

Sequence FinalBoss::DisableWeatherEffects() {
    co_await WaitSeconds{kWeatherAfter};
    blizzardEffect->SetActive(false);
    fogEffect->SetActive(false);
    sword->SetActive(false);
    co_await WaitSeconds{kControlAfter};
    playerController->SetEnabled(true);
}

}  // namespace lumivar
