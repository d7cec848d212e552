#pragma once

#include "platform/animation/animation_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

class MusicManager;

// At the village gates: the character stops and loses control for eight
// seconds while the small girl among the peasants points at him, the
// hayseed notices him and the camera returns to normal; then the gates
// open, the rake puzzle is armed and control returns. Held movement
// controls are let go, so afterwards he stands until one is pressed again
// (a walking key still held presses it again as the controls come back).
// Once per scene load; the village checkpoint disarms it too.
class VillageEntranceTrigger : public Behaviour {
public:
    static constexpr float kMelodyVolume = 0.56f;
    static constexpr float kMelodyFadeSeconds = 5.0f;

    Ref<SceneObject> controlsCanvas;            // scene-set; the on-screen controls, hidden meanwhile
    Ref<SceneObject> smallGirl;                 // scene-set; inactive until shown
    Ref<SceneObject> hayseed;                   // scene-set; present until the sequence ends
    Ref<SceneObject> puzzle4Rake;               // scene-set; the rake puzzle, inactive until armed
    Ref<AnimationController> peasantsAnimator;  // scene-set; disabled until the small girl is shown
    Ref<AnimationController> smallGirlAnimator; // scene-set; "Point"
    Ref<AnimationController> hayseedAnimator;   // scene-set; "SeePlayer"
    AudioClip gatesOpenAudio;                   // scene-set
    AudioClip gatesCloseAudio;                  // scene-set
    Ref<AudioSource> audioSource;               // scene-set; plays the gate sounds
    Ref<AudioSource> level1melody;              // scene-set; started at the gate
    Ref<SceneObject> player;                    // the character, taken from the collider that entered
    Ref<AnimationController> gatesAnimator;     // the own object's, fetched and disabled before the first frame
    Ref<MusicManager> musicManager;             // found by the tag "MusicManager" before the first frame
    bool triggered = false;                     // the sequence has run, or the village checkpoint disarmed it

    static void Describe(TypeInfo<VillageEntranceTrigger>& t);

    void OnFirstFrame() override;
    void OnTriggerEnter(const Collision& other) override;

    // The timed entrance: 2.5 s stopped, girl out, 1 s, pointing, 1 s,
    // hayseed, 2 s, camera back, 1.5 s, gates open and control back.
    Sequence SmallGirlAction();
    // The gates' closing animation.
    void CloseGates();
};

}  // namespace lumivar
