#pragma once

#include "platform/core/game.h"
#include "platform/render/material.h"
#include "platform/render/point_light_2d.h"
#include "platform/render/sprite_renderer.h"

namespace lumivar {

class DeathManager;

// The darkness counter, on the character: leaving a lit zone (tag
// "LightButterfly") without the torch fades the Lumivar Light's particles and
// sprite to transparent over `deathTimer` seconds and dims its point light;
// once the particles are fully transparent the character dies. Entering a
// lit zone in time (or any trigger while carrying the torch) restores the
// light over the same time from the colour it had reached.
//
// The colours are interpolated before `t` advances, so the particles reach
// alpha 0 in the first frame in which `t` has reached 1: `deathTimer` seconds
// after the counter started, plus one frame.
class LumivarLightManager : public Behaviour {
public:
    static constexpr float kLightFadeRate = 0.5f;       // point light: fraction of the way per second
    static constexpr float kFadeEndTolerance = 1e-5f;  // `t` this close to 1 is 1

    bool playerHasTorch = false;              // carried torch: leaving the light starts nothing
    bool gameHasStarted = false;              // play has begun; before that the counter never starts
    bool startDeathSequence = false;          // left the light; the counter starts one frame later
    bool startDeathTrigger = false;           // the counter runs
    bool revertDeathSequence = false;         // the light is being restored
    Ref<Material> lumivarLightParticlesMaterial;  // scene-set; the particles' colour, faded
    Ref<SpriteRenderer> lumivarLightSprite;   // scene-set; the light's sprite, faded
    Ref<PointLight2D> pointLight;             // scene-set; the light's 2D point light, dimmed
    Ref<DeathManager> deathManager;           // scene-set; told OnDeath when the light is out
    Color opaqueColor{255.0f, 255.0f, 255.0f, 1.0f};        // the particles' full colour (255 per channel, as the game has it)
    Color transparentColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color spriteMaxColor{255.0f, 255.0f, 255.0f, 255.0f};  // replaced by the sprite's own colour before the first frame
    Color currentParticleMaterialColor{0.0f};  // captured when a fade starts
    Color currentLumivarLightSpriteColor{0.0f};
    Ref<PointLight2D> currentLightIntensity;  // the light a fade dims; `pointLight`, set before the first frame
    float deathTimer = 5.0f;                  // seconds of a full fade; not scene-set
    float t = 1.01f;                          // scene-set; fade fraction, 0 whenever a fade starts

    static void Describe(TypeInfo<LumivarLightManager>& t);

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(const Collision& other) override;
    void OnTriggerLeave(const Collision& other) override;

    // Waits a frame, then starts the counter if the character is still out of the light.
    Sequence DeathDelay();
    void StartDeathCounter();   // one frame of fading out
    void RevertDeathCounter();  // one frame of restoring
    void Death();               // for animation events

private:
    void CaptureColours();
    void AdvanceFade(float dt);  // t on by dt / deathTimer while below 1
    // From `from` toward `to` by `fraction` clamped to [0, 1], exactly `to` at 1.
    static Color FadeColour(const Color& from, const Color& to, float fraction);
};

}  // namespace lumivar
