#pragma once

#include "platform/animation/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// A village window that shuts as the character passes, once; its sound
// comes 0.8 s after the animation starts.
class HouseCloseWindow : public Behaviour {
public:
    static constexpr float kSoundDelaySeconds = 0.8f;

    Ref<AnimationPlayer> windowAnimation;  // scene-set; its default clip
    Ref<AudioSource> closeWindowSound;     // scene-set

    static void Describe(TypeInfo<HouseCloseWindow>& t);

    void OnTriggerEnter(const Collision& other) override;

    Sequence PlayWindowCloseSound();

private:
    bool trigger_ = false;  // the window has closed
};

}  // namespace lumivar
