/*
 * Starts the fog's fade-out clip when the player enters, with no latch against repeats.
 */
#include "camera_light/shadow_manager.h"

#include "platform/animation/animation_player.h"

namespace lumivar {

void ShadowManager::Describe(TypeInfo<ShadowManager>& t) { t.Field("shadowFog", &ShadowManager::shadowFog); }

void ShadowManager::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player")) return;
    AnimationPlayer* fog = shadowFog->GetComponent<AnimationPlayer>();
    // A fog without an animation player raises an error naming the object instead of dereferencing
    // null.
    if (fog == nullptr) throw MissingReference("shadowFog '" + shadowFog->Name() + "' has no animation player");
    fog->Play("ShadowFadeOut");
}

}  // namespace lumivar
