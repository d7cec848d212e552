/*
 * A sword entry frees the listed pieces, saves the checkpoint and sets pushObject. OnPhysicsStep
 * then pushes rbToPush until the remaining `time` is used up and clears the flag itself.
 */
#include "props/destructable_object_controller.h"

#include "platform/system/system_module.h"
#include "props/freed_pieces.h"
#include "shell/save_keys.h"

namespace lumivar {

namespace {
const Vec2 kKnock(5.0f, 1.0f);  // the impulse of every push step
}  // namespace

void DestructableObjectController::Describe(TypeInfo<DestructableObjectController>& t) {
    t.Field("destructableRBs", &DestructableObjectController::destructableRBs);
    t.Field("rbToPush", &DestructableObjectController::rbToPush);
    t.Field("playerCollider", &DestructableObjectController::playerCollider);
    t.Field("playerBodyCollider", &DestructableObjectController::playerBodyCollider);
    t.Field("pushObject", &DestructableObjectController::pushObject);
}

void DestructableObjectController::OnFirstFrame() {
    if (AudioSource* sound = GetComponent<AudioSource>()) breakWoodSound = sound->SelfRef<AudioSource>();
}

void DestructableObjectController::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Sword")) return;
    PreferenceStore& preferences = System(GetGame()).Preferences();
    // With an empty list nothing is saved or played, yet the push still starts.
    for (const Ref<RigidBody>& piece : destructableRBs) {
        FreePiece(*piece, *playerCollider, *playerBodyCollider);
        // A missing key reads as 0 and is raised to 3, while a stored 4 stays. After the first
        // piece the test finds 3 and writes nothing more.
        if (preferences.GetInt(save_keys::kLevel3Checkpoint, 0) < kBrokenLevelKey)
            preferences.SetInt(save_keys::kLevel3Checkpoint, kBrokenLevelKey);
        breakWoodSound->Play();
    }
    pushObject = true;
}

void DestructableObjectController::OnPhysicsStep() {
    if (!pushObject) return;
    rbToPush->AddImpulse(kKnock);
    // Subtracted after the impulse: with steps of 0.03 s the time runs 0.07, 0.04, 0.01, -0.02,
    // which makes four impulses.
    time -= GetGame().GetTime().DeltaTime();
    if (time < 0.0f) pushObject = false;
}

}  // namespace lumivar
