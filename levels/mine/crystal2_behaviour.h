#pragma once

#include "platform/animation/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

class PlayerInteractionManager;
class ElevatorBehaviour;

// The second crystal target: like the first, and it also powers the lift,
// turns the camera's field of view back two seconds later and, two seconds
// after that, shows the miner dead and the hell plant.
class Crystal2Behaviour : public Behaviour {
public:
    Ref<PlayerInteractionManager> interactionManager;     // the inventory; releases the second wagon
    Ref<AudioSource> wagonDragSound;         // stopped on arrival
    Ref<AudioSource> wagonIncline;           // the wagon reaching the crystal
    Ref<AudioSource> playerDrop;             // the character dropping down, 0.5 s later
    Ref<AnimationPlayer> crystalAnimation;    // own, taken before the first frame
    Ref<ElevatorBehaviour> elevatorBehaviour;  // the lift this crystal powers
    Ref<AnimationPlayer> cameraAnimation;     // the main camera's clips
    Ref<SceneObject> miner;                  // the living miner, hidden at the end
    Ref<SceneObject> deadMiner;              // shown at the end
    Ref<SceneObject> hellPlant;              // shown at the end
    Ref<AudioSource> generator;              // the power coming on

    static void Describe(TypeInfo<Crystal2Behaviour>& t);

    void OnFirstFrame() override;
    void OnTriggerEnter(const Collision& other) override;

    // "RevertCameraFOV": 2 s, the camera's view back; 2 s, the miner swapped.
    Sequence RevertCameraFOV();
};

}  // namespace lumivar
