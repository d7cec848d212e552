#pragma once

#include "platform/core/game.h"
#include "platform/render/sprite_renderer.h"

namespace lumivar {

// The range of one interactable: while the character (tag "Player") is in
// its trigger, the item's icon fades in with his distance, a circle pulses
// around it and the icon can be tapped; the sprite behaviour on the icon
// reads `playerInRange` for the Return key. Leaving the range keeps the
// icon at the colour it last had.
class InteractionIconManager : public Behaviour {
public:
    static constexpr float kFadeDistance = 5.0f;  // fully transparent this far left of the manager
    static constexpr float kCircleSeconds = 1.0f;

    Ref<SpriteRenderer> interactionSprite;  // scene-set; the icon, whose object has the tap collider and the sprite behaviour
    Ref<SpriteRenderer> movingCircle;       // scene-set; the circle that pulses around the icon
    Ref<SceneObject> enterSign;             // scene-set; a hint shown while the character is in range
    Ref<SceneObject> player;                // scene-set; the character
    bool playerInRange = false;             // the character is inside the range trigger
    float iconTransparency = 0.0f;          // the icon's last opacity fraction
    Color transparentColor{255.0f, 255.0f, 255.0f, 0.0f};  // 255 per channel, as the game has it: fades change alpha only
    Color opaqueColor{255.0f, 255.0f, 255.0f, 1.0f};

    static void Describe(TypeInfo<InteractionIconManager>& t);

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(const Collision& other) override;
    void OnTriggerLeave(const Collision& other) override;

    // One pulse of the circle: grows from 0.2 to 3 and fades out over `time`.
    Sequence ScaleCircleOverTime(float time);

private:
    void SetIconTappable(bool tappable);
};

}  // namespace lumivar
