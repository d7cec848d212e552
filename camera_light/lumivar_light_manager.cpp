/*
 * Leaving a light butterfly's trigger starts a fade that ends in death, and entering one turns the
 * fade back. The trigger events only set flags and capture starting colours; OnFrame advances
 * whichever fade is flagged. Both fades share t and the captured colours, so each start resets t
 * and captures again. Death is reported when the particle material's alpha reaches exactly 0.
 */
#include "camera_light/lumivar_light_manager.h"

#include "platform/core/math.h"
#include "player/death_manager.h"

namespace lumivar {

void LumivarLightManager::Describe(TypeInfo<LumivarLightManager>& t) {
    t.Field("playerHasTorch", &LumivarLightManager::playerHasTorch);
    t.Field("gameHasStarted", &LumivarLightManager::gameHasStarted);
    t.Field("startDeathSequence", &LumivarLightManager::startDeathSequence);
    t.Field("startDeathTrigger", &LumivarLightManager::startDeathTrigger);
    t.Field("revertDeathSequence", &LumivarLightManager::revertDeathSequence);
    t.Field("lumivarLightParticlesMaterial", &LumivarLightManager::lumivarLightParticlesMaterial);
    t.Field("lumivarLightSprite", &LumivarLightManager::lumivarLightSprite);
    t.Field("pointLight", &LumivarLightManager::pointLight);
    t.Field("deathManager", &LumivarLightManager::deathManager);
    t.Field("opaqueColor", &LumivarLightManager::opaqueColor);
    t.Field("transparentColor", &LumivarLightManager::transparentColor);
    t.Field("spriteMaxColor", &LumivarLightManager::spriteMaxColor);
    t.Field("t", &LumivarLightManager::t);
    t.Operation("StartDeathCounter", &LumivarLightManager::StartDeathCounter);
    t.Operation("RevertDeathCounter", &LumivarLightManager::RevertDeathCounter);
    t.Operation("Death", &LumivarLightManager::Death);
}

Color LumivarLightManager::FadeColour(const Color& from, const Color& to, float fraction) {
    // `from + (to - from) * 1` can miss `to` by a rounding step, and the end of
    // each fade is detected by exact equality.
    if (fraction >= 1.0f) return to;
    // Only the lower end still matters here, as fractions from 1 up have already returned.
    const float f = Clamp01(fraction);
    return from + (to - from) * f;
}

void LumivarLightManager::AdvanceFade(float dt) {
    if (t >= 1.0f) return;
    t += dt / deathTimer;
    // A sum of 300 frame steps lands a rounding crumb short of 1, which would
    // cost the fade one frame more than its five seconds.
    if (1.0f - t < kFadeEndTolerance) t = 1.0f;
}

void LumivarLightManager::OnFirstFrame() {
    startDeathSequence = false;
    startDeathTrigger = false;
    revertDeathSequence = false;
    currentLumivarLightSpriteColor = lumivarLightSprite->color;
    // Kept as the colour that a reverted fade returns the sprite to.
    spriteMaxColor = lumivarLightSprite->color;
    // This refers to the light itself, not to a stored number, so both fades interpolate from the
    // present intensity and the change slows as it nears its goal.
    currentLightIntensity = pointLight;
    lumivarLightParticlesMaterial->color = opaqueColor;
}

void LumivarLightManager::OnFrame() {
    // Whichever event sets one of these flags clears the other first, so the two fades do not
    // advance t in the same frame.
    if (startDeathTrigger) StartDeathCounter();
    if (revertDeathSequence) RevertDeathCounter();
}

void LumivarLightManager::CaptureColours() {
    currentParticleMaterialColor = lumivarLightParticlesMaterial->color;
    currentLumivarLightSpriteColor = lumivarLightSprite->color;
}

void LumivarLightManager::OnTriggerLeave(const Collision& other) {
    if (!other.CompareTag("LightButterfly") || playerHasTorch) return;
    startDeathSequence = true;
    // The decision waits a frame so that passing straight from one butterfly's trigger into
    // another's can cancel it: the entry clears startDeathSequence before DeathDelay reads it.
    StartSequence("DeathDelay", DeathDelay());
}

void LumivarLightManager::OnTriggerEnter(const Collision& other) {
    const bool lit = other.CompareTag("LightButterfly") && gameHasStarted;
    // With the torch, an entry counts whatever the other object's tag, even before the game has
    // started.
    if (!lit && !playerHasTorch) return;

    startDeathSequence = false;
    startDeathTrigger = false;
    // At full alpha there is nothing to restore, so an entry before the fade has begun only clears
    // the flags.
    if (lumivarLightParticlesMaterial->color.a < 1.0f) {
        t = 0.0f;
        // Starting from the colours as they are avoids a jump: an alpha of 0.4 fading to 1 stands
        // at 0.7 when t is 0.5.
        CaptureColours();
        revertDeathSequence = true;
    }
}

Sequence LumivarLightManager::DeathDelay() {
    co_await NextFrame{};
    // Both conditions are read after the wait, so a change during that frame counts.
    if (!startDeathSequence || !gameHasStarted) co_return;
    t = 0.0f;
    revertDeathSequence = false;
    CaptureColours();
    startDeathTrigger = true;
}

// Draws with the current t and advances it afterwards, so the first frame shows the captured
// colours and the final colour appears one frame after t reaches 1.
void LumivarLightManager::StartDeathCounter() {
    const float dt = GetGame().GetTime().DeltaTime();
    lumivarLightParticlesMaterial->color = FadeColour(currentParticleMaterialColor, transparentColor, t);
    lumivarLightSprite->color = FadeColour(currentLumivarLightSpriteColor, transparentColor, t);
    pointLight->intensity = Lerp(currentLightIntensity->intensity, 0.0f, dt * kLightFadeRate);
    AdvanceFade(dt);

    // The exact comparison works because FadeColour returns the end colour itself at 1. It relies
    // on transparentColor having an alpha of exactly 0; otherwise the death would not follow.
    if (lumivarLightParticlesMaterial->color.a == 0.0f) {
        // Cleared before the call, so later frames do not report the same death again.
        startDeathTrigger = false;
        deathManager->OnDeath();
    }
}

void LumivarLightManager::RevertDeathCounter() {
    const float dt = GetGame().GetTime().DeltaTime();
    lumivarLightParticlesMaterial->color = FadeColour(currentParticleMaterialColor, opaqueColor, t);
    lumivarLightSprite->color = FadeColour(currentLumivarLightSpriteColor, spriteMaxColor, t);
    pointLight->intensity = Lerp(currentLightIntensity->intensity, 1.0f, dt * kLightFadeRate);
    AdvanceFade(dt);

    // The same rule applies at this end: opaqueColor needs an alpha of exactly 1 for the revert to
    // finish.
    if (lumivarLightParticlesMaterial->color.a == 1.0f) revertDeathSequence = false;
}

// Reports the death at once, without a fade and without touching the flags.
void LumivarLightManager::Death() { deathManager->OnDeath(); }

}  // namespace lumivar
