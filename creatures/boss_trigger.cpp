/*
 * Runs the opening of the boss fight. Before the first frame it finds the music manager by tag and
 * takes three music slots from it. The first player entry calls ActivateBoss for the creature,
 * music and checkpoint, then adds the throw and the logs. ActivateBoss can also be called by name,
 * which starts the fight without throwing anyone. A timed sequence then hands over from the rise
 * to the attacks.
 */
#include "creatures/boss_trigger.h"

#include "platform/system/system_module.h"
#include "player/player_controller.h"
#include "props/logs_shockwave.h"
#include "shell/save_keys.h"
#include "shell/tagged_lookup.h"
#include "shell/title_music_controller.h"

namespace lumivar {

namespace {
constexpr float kRiseMusicFade = 0.1f;
constexpr float kFightLoopAfter = 3.5f;   // seconds from the rise to the fight loop
constexpr float kAttacksAfterLoop = 0.5f; // then the creature is left to its follower
const Vec2 kRiseThrowVelocity(-15.0f, 0.2f);
}  // namespace

void BossTrigger::Describe(TypeInfo<BossTrigger>& t) {
    t.Field("hellCreatureAnimator", &BossTrigger::hellCreatureAnimator);
    t.Field("playerAnimator", &BossTrigger::playerAnimator);
    t.Field("risingSound", &BossTrigger::risingSound);
    t.Field("playerController", &BossTrigger::playerController);
    t.Field("playerRB2D", &BossTrigger::playerRB2D);
    t.Field("bossAttackTrigger", &BossTrigger::bossAttackTrigger);
    t.Field("logsShockwaves", &BossTrigger::logsShockwaves);
    t.Field("throwPlayer", &BossTrigger::throwPlayer);
    t.Field("triggered", &BossTrigger::triggered);
    t.Operation("ActivateBoss", &BossTrigger::ActivateBoss);
}

void BossTrigger::OnFirstFrame() {
    if (AudioSource* sound = GetComponent<AudioSource>()) hellCreatureExplosionSound = sound->SelfRef<AudioSource>();
    musicManager = FindTagged<MusicManager>(GetGame(), "MusicManager");
    startFight = musicManager->Slot(kFightStartSlot);
    fightLoop = musicManager->Slot(kFightLoopSlot);
    endFight = musicManager->Slot(kFightEndSlot);
}

void BossTrigger::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || triggered) return;
    ActivateBoss();

    playerAnimator->SetTrigger("Shock Wave");
    throwPlayer = true;
    // Keeps the controller from competing with the velocity forced in OnPhysicsStep; this class
    // does not turn it back on.
    playerController->SetEnabled(false);
    hellCreatureExplosionSound->Play();
    for (const Ref<LogsShockwave>& log : logsShockwaves) log->StartSequence("MoveLog", log->MoveLog());
}

void BossTrigger::ActivateBoss() {
    // Also set when ActivateBoss is called directly, so a later entry into the trigger does not
    // start the fight again.
    triggered = true;
    hellCreatureAnimator->SetEnabled(true);
    risingSound->Play();
    startFight->Play();
    StartSequence("FadeInFightStart", TitleMusicController::StartFade(startFight, kRiseMusicFade, 1.0f));
    // Saved as the fight starts rather than when it is won, so dying to the boss resumes in the
    // arena.
    System(GetGame()).Preferences().SetInt(save_keys::kLevel3Checkpoint, kFightLevelKey);
    StartSequence("DisableAnimator", DisableAnimator());
}

void BossTrigger::OnPhysicsStep() {
    // Written again at each physics step, so gravity and drag cannot build up until throwPlayer is
    // cleared.
    if (throwPlayer) playerRB2D->SetVelocity(kRiseThrowVelocity);
}

Sequence BossTrigger::DisableAnimator() {
    co_await WaitSeconds{kFightLoopAfter};
    fightLoop->Play();
    StartSequence("FadeInFightLoop", TitleMusicController::StartFade(fightLoop, kRiseMusicFade, 1.0f));
    co_await WaitSeconds{kAttacksAfterLoop};
    // Switched off before the attacks are enabled, so the rise animation no longer holds the
    // creature while its follower moves it.
    hellCreatureAnimator->SetEnabled(false);
    bossAttackTrigger->SetActive(true);
}

}  // namespace lumivar
