#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// A ragdoll's landing on ice: a sound and a splash.
class RagdollBehaviour : public Behaviour {
public:
    Ref<AudioSource> landSound;   // scene-set
    Ref<SceneObject> waterSplash;  // scene-set; activated on landing

    static void Describe(TypeInfo<RagdollBehaviour>& t);

    void OnTriggerEnter(const Collision& other) override;
};

}  // namespace lumivar
