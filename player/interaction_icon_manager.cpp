/*
 * Shows and hides the interaction hints of one item as the character enters and leaves its
 * trigger. The trigger callbacks switch playerInRange, the tap collider and the sign; OnFrame does
 * the fading and starts the circle's pulses only while that flag is set.
 */
#include "player/interaction_icon_manager.h"

#include "platform/core/math.h"
#include "platform/physics/collider.h"

namespace lumivar {

void InteractionIconManager::Describe(TypeInfo<InteractionIconManager>& t) {
    t.Field("interactionSprite", &InteractionIconManager::interactionSprite);
    t.Field("movingCircle", &InteractionIconManager::movingCircle);
    t.Field("enterSign", &InteractionIconManager::enterSign);
    t.Field("player", &InteractionIconManager::player);
    t.Field("playerInRange", &InteractionIconManager::playerInRange);
    t.Field("iconTransparency", &InteractionIconManager::iconTransparency);
    t.Field("transparentColor", &InteractionIconManager::transparentColor);
    t.Field("opaqueColor", &InteractionIconManager::opaqueColor);
}

void InteractionIconManager::SetIconTappable(bool tappable) {
    Collider* collider = interactionSprite->GetComponent<Collider>();
    if (collider == nullptr) throw MissingReference("the interaction icon has no collider to tap");
    collider->SetEnabled(tappable);
}

void InteractionIconManager::OnFirstFrame() {
    interactionSprite->color = transparentColor;
    movingCircle->color = transparentColor;
    // The icon starts invisible, so it must not take taps until the character is in range.
    SetIconTappable(false);
}

void InteractionIconManager::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player")) return;
    playerInRange = true;
    SetIconTappable(true);
    enterSign->SetActive(true);
}

void InteractionIconManager::OnTriggerLeave(const Collision& other) {
    if (!other.CompareTag("Player")) return;
    playerInRange = false;
    SetIconTappable(false);
    enterSign->SetActive(false);
}

void InteractionIconManager::OnFrame() {
    if (!playerInRange) return;
    // Each pulse step fades the circle from its current colour, so it is made opaque again every
    // frame to keep those fades from adding up.
    movingCircle->color = opaqueColor;

    // A paused game runs frames of no time: a pulse started then would never
    // end, and one more would start every frame.
    if (GetGame().GetTime().DeltaTime() > 0.0f) StartSequence("ScaleCircleOverTime", ScaleCircleOverTime(kCircleSeconds));

    const float x = GetTransform().Position().x;
    const float characterX = player->GetTransform().Position().x;
    // With the manager at x 10 the icon is transparent at character x 5, half opaque at 7.5 and
    // fully opaque from 10 on, including anywhere to the right.
    iconTransparency = Clamp01((characterX - (x - kFadeDistance)) / kFadeDistance);
    interactionSprite->color = transparentColor + (opaqueColor - transparentColor) * iconTransparency;
}

Sequence InteractionIconManager::ScaleCircleOverTime(float time) {
    const Vec3 startScale(0.2f, 0.2f, 0.0f);
    const Vec3 endScale(3.0f, 3.0f, 3.0f);
    float elapsed = 0.0f;
    // The body runs before the test, so a pulse sets the starting scale at least once.
    do {
        const float fraction = Clamp01(elapsed / time);
        movingCircle->GetTransform().SetLocalScale(Lerp(startScale, endScale, fraction));
        const Color current = movingCircle->color;
        // Halfway through, an alpha of 1 becomes 0.5. Without a reset, a next step at fraction 0.6
        // would take that 0.5 down to 0.2.
        movingCircle->color = current + (transparentColor - current) * fraction;
        elapsed += GetGame().GetTime().DeltaTime();
        co_await NextFrame{};
    } while (elapsed <= time);
}

}  // namespace lumivar
