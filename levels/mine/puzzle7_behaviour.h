#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/game.h"

namespace lumivar {

class LumivarLightFollowPlayer;

// Puzzle 7, the last of Level 1, on the object with its animation
// controller ("Generator", "Lift", "Wagon"): the installed generator starts
// with its lamps; the wagon animation stops the companion light and loads
// Level 2 from its beginning.
class Puzzle7Behaviour : public Behaviour {
public:
    Ref<LumivarLightFollowPlayer> lumivar;  // scene-set; stops following at the end
    Ref<AudioSource> lamp1;                 // scene-set; the generator's lamps
    Ref<AudioSource> lamp2;
    Ref<AudioSource> lamp3;
    Ref<AudioSource> break1;                // scene-set; played as the light stops
    Ref<AudioSource> break2;
    Ref<AudioSource> break3;

    static void Describe(TypeInfo<Puzzle7Behaviour>& t);

    // Called by the interaction system when the generator is installed.
    void EnableGenerator();
    // Animation events.
    void StopLumivarLight();
    void LoadNextLevel();
};

}  // namespace lumivar
