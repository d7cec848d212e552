#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

class MusicManager;

// The girl of the garden ambush. Hidden from the scene's start until the
// rise shows her; when the character comes near she aims at him (for two
// seconds her shooting zone may kill him), then turns, shoots the hell
// creature, her arrow sticks in it, and the Level 1 music returns. The aim
// blend grows only while she aims and is never reset. Once per scene load.
class Puzzle6GirlBehaviour : public Behaviour {
public:
    static constexpr float kAimStep = 0.01f;  // per physics step while aiming

    Ref<SceneObject> arrow;                     // scene-set; deactivated before the first frame
    Ref<SceneObject> shootPlayerTrigger;        // scene-set; GirlShootPlayer's zone, activated as she aims
    Ref<AnimationController> arrowAnimator;     // scene-set; disabled before the first frame
    bool canShootPlayer = true;                 // she may still shoot the character; set before the first frame
    Ref<AudioSource> level1melody;              // music slot 3, taken before the first frame
    Ref<AudioSource> bowShootSound;             // the own object's, fetched before the first frame
    Ref<AudioSource> creatureMoan;              // scene-set
    Ref<AudioSource> creatureImpactSound;       // scene-set
    Ref<AudioSource> creatureSoil;              // scene-set
    Ref<MusicManager> musicManager;             // found by the tag "MusicManager" before the first frame
    Ref<AnimationController> girlAnimator;      // the own object's; "Shoot", "Aim"
    bool triggered = false;                     // the shot sequence has started
    bool aim = false;                           // she is aiming
    float aimVal = 0.0f;                        // the aim blend

    static void Describe(TypeInfo<Puzzle6GirlBehaviour>& t);

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(const Collision& other) override;

    Sequence GirlShootSequence();
};

}  // namespace lumivar
