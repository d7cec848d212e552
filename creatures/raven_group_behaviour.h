#pragma once

#include "platform/animation/animation_player.h"
#include "platform/animation/content_path.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

// Two ravens that take off together when the character enters the trigger:
// each flies along its own local y and z axes, the second faster and heard
// half a second later, and both are gone 4.5 s after the take-off. Every
// entry takes off again (and starts another removal).
class RavenGroupBehaviour : public Behaviour {
public:
    static inline const Vec3 kRaven1Velocity{0.0f, 3.0f, 9.0f};    // local units per second
    static inline const Vec3 kRaven2Velocity{0.0f, 3.75f, 12.5f};

    Ref<SceneObject> raven1;           // scene-set; with a legacy animation and an audio source
    Ref<SceneObject> raven2;           // scene-set; likewise
    ContentFileRef flying;             // scene-set; the flight clip, "clips/x.json#Fly"
    Ref<AudioSource> ravenGroupSound;  // the object's own, fetched before the first frame
    bool canFly = false;               // the ravens are in the air

    static void Describe(TypeInfo<RavenGroupBehaviour>& t);

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(const Collision& other) override;

    void RavensFly();
    // "SelfDestruct": the second raven's cry at 0.5 s, all gone at 4.5 s.
    Sequence SelfDestruct();

private:
    static void Fly(SceneObject& raven, const Vec3& velocity, float dt);
    void SetFlightClip(SceneObject& raven) const;
};

}  // namespace lumivar
