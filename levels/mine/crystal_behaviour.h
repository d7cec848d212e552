#pragma once

#include "platform/animation/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

class PlayerInteractionManager;
// The first crystal target: a crystal wagon arriving lights the crystal, and
// the character lets go of the wagon and drops down. No state of its own:
// each arrival of a "Wagon" repeats the steps.
class CrystalBehaviour : public Behaviour {
public:
    static constexpr float kDropSoundDelay = 0.5f;

    Ref<PlayerInteractionManager> interactionManager;   // the inventory; releases the carried wagon
    Ref<AudioSource> wagonDragSound;       // stopped on arrival
    Ref<AudioSource> wagonIncline;         // the wagon reaching the crystal
    Ref<AudioSource> playerDrop;           // the character dropping down, 0.5 s later
    Ref<AnimationPlayer> crystalAnimation;  // own, taken before the first frame

    static void Describe(TypeInfo<CrystalBehaviour>& t);

    void OnFirstFrame() override;
    void OnTriggerEnter(const Collision& other) override;
};

// "PlayerDropSound" of both crystals: 0.5 s, then `playerDrop` plays.
Sequence PlayerDropSound(Ref<AudioSource> playerDrop);

}  // namespace lumivar
