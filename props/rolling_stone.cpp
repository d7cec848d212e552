/*
 * Runs a boulder through three states: waiting, pushed, stopped. EnableRollingStone opens the gate
 * canRoll, OnPhysicsStep spends the time budget on impulses, and when that runs out it calls
 * DestroyRollingStone once and freezes the body.
 */
#include "props/rolling_stone.h"

#include "platform/system/system_module.h"
#include "props/freed_pieces.h"
#include "shell/checkpoint_record.h"
#include "shell/save_keys.h"

namespace lumivar {

namespace {
const Vec2 kPush(-1.0f, 1.0f);  // the impulse of every push step
}  // namespace

void RollingStone::Describe(TypeInfo<RollingStone>& t) {
    t.Field("time", &RollingStone::time);
    t.Field("canRoll", &RollingStone::canRoll);
    t.Field("destructableRBs", &RollingStone::destructableRBs);
    t.Field("playerCollider", &RollingStone::playerCollider);
    t.Field("playerBodyCollider", &RollingStone::playerBodyCollider);
    t.Operation("EnableRollingStone", &RollingStone::EnableRollingStone);
    t.Operation("DestroyRollingStone", &RollingStone::DestroyRollingStone);
}

void RollingStone::OnFirstFrame() {
    if (RigidBody* body = GetComponent<RigidBody>()) rb2d = body->SelfRef<RigidBody>();
    if (Collider* collider = GetComponent<Collider>()) rollingCollider = collider->SelfRef<Collider>();
    if (AudioSource* sound = GetComponent<AudioSource>()) rollingSound = sound->SelfRef<AudioSource>();
}

void RollingStone::EnableRollingStone() {
    // The body has to be dynamic before the pushes start, since impulses do not move a static one.
    rb2d->SetBodyType(BodyType::Dynamic);
    RecordReachedCheckpoint(GetGame(), kReleasedCheckpoint);
    canRoll = true;
}

void RollingStone::OnPhysicsStep() {
    if (!canRoll || stopped_) return;
    if (time > 0.0f) {
        rb2d->AddImpulse(kPush);
        time -= GetGame().GetTime().DeltaTime();
    }
    // Tested again after the subtraction, so the last push and the stop share a step. With time
    // 0.03 and steps of 0.02, the first step leaves 0.01 and the second pushes, reaches -0.01 and
    // stops.
    if (time > 0.0f) return;

    stopped_ = true;
    DestroyRollingStone();
    rollingCollider->SetEnabled(false);
    rb2d->SetBodyType(BodyType::Static);
    time = 0.0f;
}

// Handles progress, sound and pieces only; halting the stone itself is left to OnPhysicsStep.
void RollingStone::DestroyRollingStone() {
    Game& game = GetGame();
    System(game).Preferences().SetInt(save_keys::kLevel3Checkpoint, kStoppedLevelKey);
    RecordReachedCheckpoint(game, kStoppedCheckpoint);
    rollingSound->Stop();
    for (const Ref<RigidBody>& piece : destructableRBs) {
        Collider& collider = FreePiece(*piece, *playerCollider, *playerBodyCollider);
        collider.SetEnabled(true);
    }
}

}  // namespace lumivar
